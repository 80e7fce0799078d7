#pragma once
// What images and texts share: a colour and whether the widget receives touches (a widget
// that receives touches stops a click from reaching what lies under it).

#include <glm/vec4.hpp>

#include "reflect/reflector.h"
#include "scene/component.h"

namespace engine {

class Graphic : public Component {
 public:
  glm::vec4 color{1.0f};
  bool raycastTarget = true;

  static void reflect(Reflector<Graphic>& r) {
    r.field("color", &Graphic::color);
    r.field("raycastTarget", &Graphic::raycastTarget);
  }
};

}  // namespace engine
