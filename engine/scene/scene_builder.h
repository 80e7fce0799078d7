#pragma once
// Builds object trees from scene and template files (the format is in docs/data-formats.md).
// Everything is built off-scene first; fields are set once every object exists, so
// references may point forward. Any error throws Error naming the file, the object path and
// the field, and nothing of the half-built tree reaches the world.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class World;
class Object;

class SceneBuilder {
 public:
  // `label` names the file in errors. A template file holds one object; a scene file holds
  // {"objects": [...]}.
  SceneBuilder(World& world, std::string label, const std::string& text, bool isTemplate);
  ~SceneBuilder();

  // Steps: one per root object, then one to set every field.
  size_t stepCount() const;
  size_t stepsDone() const { return done_; }
  bool finished() const { return done_ == stepCount(); }
  void step();
  void buildAll() {
    while (!finished()) step();
  }
  // The built roots, off-scene, with `kept` marking those to keep across loads.
  std::vector<std::unique_ptr<Object>> take();
  const std::vector<bool>& keptFlags() const { return kept_; }

 private:
  struct Impl;
  friend void buildDeferredChildrenOf(Object& parent);
  std::unique_ptr<Impl> impl_;
  size_t done_ = 0;
  std::vector<bool> kept_;
};

// Reads a whole text file; throws Error naming it when it cannot.
std::string readTextFile(const std::string& file);

}  // namespace engine
