#pragma once
// A thing's mark on the minimap: a flat disc of its colour and size drawn at its place, seen
// only by the minimap's camera. Enemies hide theirs while disabled and remove it when they die.

#include <memory>

#include <glm/vec4.hpp>

#include "reflect/reflector.h"
#include "scene/component.h"

namespace engine {

class Material;

class MinimapMarker : public Component {
 public:
  glm::vec4 color{1.0f, 0.2f, 0.2f, 1.0f};
  float size = 3.0f;  // across, world units
  bool shown = true;

  void ShowItem() { shown = true; }
  void HideItem() { shown = false; }
  // Removes the marker for good (its object stays).
  void DestroyItem();

  // The material the disc is drawn with, kept in step with `color`.
  const Material& material();

  static void reflect(Reflector<MinimapMarker>& r) {
    r.field("color", &MinimapMarker::color);
    r.field("size", &MinimapMarker::size);
    r.field("shown", &MinimapMarker::shown);
    r.op("ShowItem", &MinimapMarker::ShowItem);
    r.op("HideItem", &MinimapMarker::HideItem);
    r.op("DestroyItem", &MinimapMarker::DestroyItem);
  }

 private:
  std::shared_ptr<Material> material_;
};

}  // namespace engine
