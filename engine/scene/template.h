#pragma once
// A template object: an object tree kept out of the scene, from which instances are made.

#include <memory>

#include "reflect/asset.h"
#include "scene/object.h"

namespace engine {

class World;

class Template : public Asset {
 public:
  explicit Template(std::unique_ptr<Object> prototype) : prototype_(std::move(prototype)) {}
  // The tree instances copy. It never wakes and is never in the scene.
  const Object& prototype() const { return *prototype_; }

 private:
  std::unique_ptr<Object> prototype_;
};

// Registers the loader of template files (content/templates/*.json).
void registerTemplateAssets(World& world);

}  // namespace engine
