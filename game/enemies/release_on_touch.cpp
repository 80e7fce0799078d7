/*
 * Switches a held body from kinematic to simulated on the player's touch or a direct call, then
 * schedules its removal; later calls do nothing.
 */
#include "enemies/release_on_touch.h"

#include "core/world.h"
#include "physics/collider.h"
#include "physics/rigid_body.h"

namespace ironshift {

void ReleaseOnTouch::onTriggerEnter(engine::Collider& other) {
  if (other.object().compareTag("Player")) Release();
}

void ReleaseOnTouch::Release() {
  if (released) return;
  released = true;
  engine::RigidBody* b = body.get();
  if (!b) return;
  b->isKinematic = false;
  world().destroy(b->object(), clearAfter);
}

}  // namespace ironshift
