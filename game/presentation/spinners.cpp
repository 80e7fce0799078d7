/*
 * Components that write to their own object's transform every frame, plus one that starts an
 * animation once its object is high enough. The steady movers scale a rate by the frame's
 * deltaTime, so their pace does not depend on frame rate; Rotator uses deltaTime only to advance
 * its clock along the curve.
 */
#include "presentation/spinners.h"

#include "core/world.h"
#include "log/log.h"
#include "scene/object.h"
#include "scene/transform.h"

namespace ironshift {

namespace {
constexpr float kAirborneHeight = 11;
}

void Rotation::onFrame() {
  transform().rotate(glm::vec3(0, 1, 0), speed * world().time().deltaTime, engine::Space::World);
}

void Rotation1::onFrame() {
  transform().rotate(glm::vec3(0, 0, 1), -(speed * world().time().deltaTime), engine::Space::World);
}

float evaluateCurve(const std::vector<glm::vec2>& keys, float t) {
  if (keys.empty()) return 0;
  if (t <= keys.front().x) return keys.front().y;
  for (size_t i = 1; i < keys.size(); ++i) {
    const glm::vec2& a = keys[i - 1];
    const glm::vec2& b = keys[i];
    // Earlier keys have been ruled out, so t lies past a. Keys (0,0) and (2,10) at t = 0.5 give 10
    // * 0.5 / 2 = 2.5.
    if (t <= b.x) return b.x > a.x ? a.y + (b.y - a.y) * (t - a.x) / (b.x - a.x) : b.y;
  }
  return keys.back().y;
}

void Rotator::onFrame() {
  time_ += world().time().deltaTime;
  const float v = evaluateCurve(curve, time_);
  const float yaw = transform().eulerAngles().y;
  // The yaw is read back and added to, so the curve gives a step, not an angle: value 0.5 at speed
  // 4 adds 2 degrees.
  transform().setEulerAngles({0, yaw + v * speed, 0});
}

void HieghtRotation::onFrame() {
  if (transform().position().y <= kAirborneHeight) return;
  engine::log::info("EnterIn");
  if (anim) {
    anim->setEnabled(true);
    anim->setTrigger("air");
  }
}

void TireRotation::onFrame() {
  if (tire) transform().setRotation(tire->transform().rotation());
}

void NewBehaviourScript::onFrame() {
  transform().translate(transform().right() * (speed * world().time().deltaTime), engine::Space::World);
}

}  // namespace ironshift
