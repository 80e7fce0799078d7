#pragma once
// A trap the player springs: a heavy body held in place (kinematic in the scene) until a
// player's body enters this trigger, then let go and cleared away a while later.

#include "core/handle.h"
#include "physics/rigid_body.h"
#include "reflect/reflector.h"
#include "scene/component.h"

namespace ironshift {

class ReleaseOnTouch : public engine::Component {
 public:
  engine::Handle<engine::RigidBody> body;  // kinematic until released
  float clearAfter = 14;                   // seconds from the release to the body's removal
  bool released = false;

  // Lets the body go, once; also what a level script or an animation event may call.
  void Release();

  void onTriggerEnter(engine::Collider& other) override;

  static void reflect(engine::Reflector<ReleaseOnTouch>& r) {
    r.field("body", &ReleaseOnTouch::body)
        .field("clearAfter", &ReleaseOnTouch::clearAfter)
        .field("released", &ReleaseOnTouch::released);
    r.op("Release", &ReleaseOnTouch::Release);
  }
};

}  // namespace ironshift
