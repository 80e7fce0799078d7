#pragma once
// Draws its object as one primitive shape with a list of materials. A model is a tree of
// objects each carrying one of these, written as an ordinary template; which child is which
// part is up to the content.

#include <cstddef>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "model/material.h"
#include "model/shape.h"
#include "reflect/reflector.h"
#include "scene/component.h"

namespace engine {

class Renderer : public Component {
 public:
  Shape shape = Shape::Box;
  glm::vec3 size{1.0f};    // full extents of the shape, in the object's units
  glm::vec3 centre{0.0f};  // middle of the shape, in the object's space
  bool rounded = false;    // a box drawn with its edges and corners rounded (the look only)
  Outline outline = Outline::Plain;  // another shape drawn in the same box (the look only)
  bool castShadows = true; // off for flat ground, which has nothing under it to shade

  // The list as stored: shared assets, or this renderer's own copies once it made them.
  const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
  // Replaces the whole list (the game swaps a colour set this way).
  void setMaterials(std::vector<std::shared_ptr<Material>> list) { materials_ = std::move(list); }
  size_t materialCount() const { return materials_.size(); }
  // Entry `index` as stored; changing it changes every renderer sharing that asset. Null when
  // there is no such entry.
  Material* sharedMaterial(size_t index = 0) const;
  // Puts `m` at entry `index`; index == count appends. Logs and ignores an index past that.
  void setMaterial(size_t index, std::shared_ptr<Material> m);
  // This renderer's own copy of entry `index`, made on first use and kept in the list, so a
  // change (a scrolling texture offset) touches no other renderer. Null, with an error logged,
  // when there is no such entry.
  Material* material(size_t index = 0);

  // Whether it would be drawn: enabled, its object active in the hierarchy, with a material.
  bool isVisible() const;
  // The box the shape fills, in the object's space.
  glm::vec3 boundsMin() const;
  glm::vec3 boundsMax() const;

  static void reflect(Reflector<Renderer>& r) {
    r.field("shape", &Renderer::shape)
        .field("size", &Renderer::size)
        .field("centre", &Renderer::centre)
        .field("rounded", &Renderer::rounded)
        .field("outline", &Renderer::outline)
        .field("castShadows", &Renderer::castShadows)
        .field("materials", &Renderer::materials_);
  }

 private:
  std::vector<std::shared_ptr<Material>> materials_;
};

}  // namespace engine
