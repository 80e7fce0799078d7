/*
 * Keeps a smoothed yaw and places the camera behind the target along it. Enabling snaps straight
 * into place; after that, each late update eases the yaw towards the car's heading, eases the
 * position towards the place for that yaw, then aims at the car.
 */
#include "car_physics/car_camera.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "animation/animator.h"
#include "core/world.h"
#include "scene/object.h"
#include "scene/transform.h"

namespace car_physics {
namespace {

// Yaw 0 faces +z and a quarter turn faces +x; placeFor's sin and cos rely on the same convention.
float yawOf(const glm::vec3& forward) { return std::atan2(forward.x, forward.z); }

float wrapAngle(float a) {
  while (a > glm::pi<float>()) a -= glm::two_pi<float>();
  while (a < -glm::pi<float>()) a += glm::two_pi<float>();
  return a;
}

}  // namespace

void CarChaseCamera::reflect(engine::Reflector<CarChaseCamera>& r) {
  r.field("target", &CarChaseCamera::target)
      .field("distance", &CarChaseCamera::distance)
      .field("height", &CarChaseCamera::height)
      .field("lookHeight", &CarChaseCamera::lookHeight)
      .field("zoomDistance", &CarChaseCamera::zoomDistance)
      .field("follow", &CarChaseCamera::follow)
      .field("turn", &CarChaseCamera::turn);
  r.op("snap", &CarChaseCamera::snap);
}

// Reads target unchecked, so callers must test it first.
glm::vec3 CarChaseCamera::placeFor(float yaw) const {
  float zoom = 0;
  if (auto* a = getComponent<engine::Animator>(); a && a->hasParameter("Zoom")) zoom = a->getFloat("Zoom");
  const float back = distance + zoomDistance * zoom;
  const glm::vec3 t = target->transform().position();
  return t + glm::vec3(-std::sin(yaw) * back, height, -std::cos(yaw) * back);
}

void CarChaseCamera::snap() {
  if (!target) return;
  yaw_ = yawOf(target->transform().forward());
  transform().setPosition(placeFor(yaw_));
  transform().lookAt(target->transform().position() + glm::vec3(0, lookHeight, 0));
}

void CarChaseCamera::onEnable() { snap(); }

void CarChaseCamera::onAfterFrame() {
  if (!target) return;
  const float dt = world().time().deltaTime;
  if (dt <= 0) return;
  const float want = yawOf(target->transform().forward());
  // Wrapping the difference picks the short way round: from 3.0 to -3.0 it is +0.28, not -6. The
  // cap at 1 stops a long frame from overshooting.
  yaw_ = wrapAngle(yaw_ + wrapAngle(want - yaw_) * std::min(1.0f, turn * dt));
  const glm::vec3 goal = placeFor(yaw_);
  const glm::vec3 p = transform().position();
  transform().setPosition(p + (goal - p) * std::min(1.0f, follow * dt));
  transform().lookAt(target->transform().position() + glm::vec3(0, lookHeight, 0));
}

}  // namespace car_physics
