#pragma once
// Ties the mech kit's walker to the level: the mech is wrecked when the level's player health
// runs out, as the robot is.

#include "core/handle.h"
#include "reflect/reflector.h"
#include "scene/component.h"

namespace mech {
class MechWalker;
}

namespace ironshift {

class MechHealthLink : public engine::Component {
 public:
  engine::Handle<mech::MechWalker> walker;

  void onPhysicsStep() override;

  static void reflect(engine::Reflector<MechHealthLink>& r);
};

}  // namespace ironshift
