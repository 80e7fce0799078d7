/*
 * Places the camera behind its target on the ground plane and turns it to look past the target.
 * Snap and the per-frame easing share place and differ only in the blend.
 */
#include "mech_kit/mech_camera.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "core/world.h"

namespace mech {

void MechChaseCamera::Snap() { place(1); }

void MechChaseCamera::place(float blend) {
  if (!target) return;
  const engine::Transform& t = target->transform();
  glm::vec3 back = -t.forward();
  back.y = 0;
  // A target facing straight up or down has no ground direction, and normalizing zero would give
  // NaN.
  back = glm::length(back) > 1e-4f ? glm::normalize(back) : glm::vec3(0, 0, -1);
  const glm::vec3 goal = t.position() + back * distance + glm::vec3(0, height, 0);
  engine::Transform& me = transform();
  me.setPosition(glm::mix(me.position(), goal, blend));
  // Only the position is eased; the view direction is set in full, even with a blend of 0 while
  // time stands still.
  me.lookAt(t.position() - back * lookAhead + glm::vec3(0, lookHeight, 0));
}

void MechChaseCamera::onAfterFrame() {
  const float dt = world().time().deltaTime;
  // Frame-rate independent easing: the same share of the gap closes per second at any rate.
  place(dt > 0 ? 1.0f - std::exp(-follow * dt) : 0.0f);
}

void MechChaseCamera::reflect(engine::Reflector<MechChaseCamera>& r) {
  using C = MechChaseCamera;
  r.field("target", &C::target)
      .field("distance", &C::distance)
      .field("height", &C::height)
      .field("lookHeight", &C::lookHeight)
      .field("lookAhead", &C::lookAhead)
      .field("follow", &C::follow);
  r.op("Snap", &C::Snap);
}

}  // namespace mech
