#include "minimap_marker.h"

#include "core/world.h"
#include "model/material.h"

namespace engine {

void MinimapMarker::DestroyItem() { world().destroy(*this); }

const Material& MinimapMarker::material() {
  if (!material_) material_ = std::make_shared<Material>();
  // Lit by nothing: the disc shows its colour whatever the sun does.
  material_->colour = {0, 0, 0, color.a};
  material_->emission = glm::vec3(color);
  material_->transparent = color.a < 1.0f;
  return *material_;
}

}  // namespace engine
