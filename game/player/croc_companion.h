#pragma once
// The croc in "GamePlay": it fights beside the form in play while its buttons show on the
// second control panel (the one the robot-to-dragon change opens), and rests hidden while that
// panel is hidden. As the panel opens it stands up beside the form, facing the same way; from
// then on its own controls move and fire it (the same stick as the form, its own buttons).
// Custom mode's dragon (the same panel) fights alone: there the croc and its buttons stay away.

#include <glm/vec3.hpp>

#include "core/handle.h"
#include "reflect/reflector.h"
#include "scene/component.h"

namespace ironshift {

class CrocCompanion : public engine::Component {
 public:
  static constexpr int kCustomMode = 2;
  engine::Handle<engine::Object> croc;     // the croc's body, with its CrocShootingControls
  engine::Handle<engine::Object> buttons;  // its buttons, under the second control panel
  glm::vec3 offset{7, 0, -3};              // where it stands up, in the form's own axes

  void onFrame() override;

  static void reflect(engine::Reflector<CrocCompanion>& r) {
    r.field("croc", &CrocCompanion::croc).field("buttons", &CrocCompanion::buttons).field("offset", &CrocCompanion::offset);
  }
};

}  // namespace ironshift
