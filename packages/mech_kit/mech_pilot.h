#pragma once
// The mech kit's pilot seat: reads the stick and the fire and boost buttons (keys, gamepad or
// the mech canvas's on-screen buttons, through the virtual-input layer) and drives the mech's
// walker and arsenal.

#include <string>

#include "core/handle.h"
#include "reflect/reflector.h"
#include "scene/component.h"

namespace mech {

class MechWalker;
class MechArsenal;

class MechPilot : public engine::Component {
 public:
  engine::Handle<MechWalker> walker;
  engine::Handle<MechArsenal> arsenal;
  std::string walkAxis = "Vertical";
  std::string turnAxis = "Horizontal";
  std::string gunButton = "FireBullets";
  std::string missileButton = "FireMissile";
  std::string boostButton = "Boost";

  void onFrame() override;
  void onDisable() override;

  static void reflect(engine::Reflector<MechPilot>& r);
};

}  // namespace mech
