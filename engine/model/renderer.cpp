/*
 * Manages a renderer's material list: an entry stays a shared asset until material() is called for
 * it, which swaps in a private copy at that index.
 */
#include "model/renderer.h"

#include <glm/common.hpp>

#include "log/log.h"
#include "scene/object.h"

namespace engine {

Material* Renderer::sharedMaterial(size_t index) const {
  return index < materials_.size() ? materials_[index].get() : nullptr;
}

void Renderer::setMaterial(size_t index, std::shared_ptr<Material> m) {
  if (index > materials_.size()) {
    log::error("{}: Renderer has {} material(s); cannot set entry {}", object().path(), materials_.size(), index);
    return;
  }
  if (index == materials_.size()) materials_.push_back(std::move(m));
  else materials_[index] = std::move(m);
}

Material* Renderer::material(size_t index) {
  if (index >= materials_.size() || !materials_[index]) {
    log::error("{}: Renderer has no material at entry {}", object().path(), index);
    return nullptr;
  }
  auto& entry = materials_[index];
  // entry is a reference into the list, so the copy replaces the shared asset there and the next
  // call returns that same copy.
  if (!entry->isInstanceOf(*this)) entry = entry->instanceFor(*this);
  return entry.get();
}

bool Renderer::isVisible() const {
  if (!isActiveAndEnabled()) return false;
  for (const auto& m : materials_)
    if (m) return true;
  return false;
}

// abs keeps the corners in order for a negative size: centre 0 with size -2 spans -1 to 1.
glm::vec3 Renderer::boundsMin() const { return centre - glm::abs(size) * 0.5f; }
glm::vec3 Renderer::boundsMax() const { return centre + glm::abs(size) * 0.5f; }

}  // namespace engine
