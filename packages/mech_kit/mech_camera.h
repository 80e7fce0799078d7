#pragma once
// The mech kit's chase camera: it sits behind and above the mech along the mech's own facing
// and eases after it, so turning the mech swings the view.

#include "core/handle.h"
#include "reflect/reflector.h"
#include "scene/component.h"

namespace mech {

class MechChaseCamera : public engine::Component {
 public:
  engine::Handle<engine::Object> target;
  float distance = 20;
  float height = 10;
  float lookHeight = 4;
  float lookAhead = 8;  // looks this far ahead of the mech, so the fight ahead fills the view
  float follow = 5;     // how fast it closes on its place, per second

  // Jumps to its place at once (on enabling, after a teleport).
  void Snap();

  void onEnable() override { Snap(); }
  void onAfterFrame() override;

  static void reflect(engine::Reflector<MechChaseCamera>& r);

 private:
  void place(float blend);
};

}  // namespace mech
