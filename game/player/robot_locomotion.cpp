/*
 * Turns input into one controller move per frame. onFrame takes a ground direction from
 * wantedDirection, turns the object towards it, updates the vertical speed kept in fallSpeed_,
 * moves, then gives the animator the resulting speed and grounded state. A power layer weighted
 * above 0.5 blocks walking, jumping and punching, while gravity still applies. The fists start
 * switched off.
 */
#include "player/robot_locomotion.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "animation/animator.h"
#include "core/world.h"
#include "input/input.h"
#include "physics/character_controller.h"
#include "player/player_shooting_controls.h"
#include "ui/ui_system.h"

namespace ironshift {

namespace {

// Drops the height and rescales to length 1; a vector that is almost vertical gives zero instead
// of a division by nearly nothing.
glm::vec3 flat(glm::vec3 v) {
  v.y = 0;
  const float l = glm::length(v);
  return l > 1e-5f ? v / l : glm::vec3(0.0f);
}

}  // namespace

void RobotLocomotion::onFirstFrame() { OffPunchCollider(); }

bool RobotLocomotion::punchPressed() const {
  if (engine::Input::getButtonDown(punchButton) || engine::Input::getKeyDown(punchKey)) return true;
  // The mouse's button punches when it goes down over the world, not over the controls.
  if (!engine::Input::getButtonDown("Fire1")) return false;
  auto* ui = world().system<engine::UiSystem>();
  return !(engine::Input::getPointerDown() && ui && ui->isOverUi(engine::Input::pointerPosition()));
}

void RobotLocomotion::OnPunchCollider() {
  for (const auto& f : fists)
    if (f) f->setActive(true);
}

void RobotLocomotion::OffPunchCollider() {
  for (const auto& f : fists)
    if (f) f->setActive(false);
}

glm::vec3 RobotLocomotion::wantedDirection() const {
  const float h = engine::Input::getAxis("Horizontal");
  const float v = engine::Input::getAxis("Vertical");
  glm::vec3 forward(0, 0, 1), right(1, 0, 0);
  if (view) {
    forward = flat(view->transform().forward());
    right = flat(view->transform().right());
    // A camera looking straight down has no forward on the ground, so both axes fall back to the
    // world's.
    if (glm::dot(forward, forward) == 0) forward = glm::vec3(0, 0, 1), right = glm::vec3(1, 0, 0);
  }
  glm::vec3 d = forward * v + right * h;
  const float l = glm::length(d);
  // Only lengths above 1 are cut: a full diagonal of 1.41 becomes 1, while a half push stays 0.5
  // and walks slower.
  return l > 1 ? d / l : d;
}

void RobotLocomotion::onFrame() {
  const float dt = world().time().deltaTime;
  // A frame with no time passing ignores input too, so a jump or punch pressed in it is not acted
  // on.
  if (dt <= 0 || !controller) return;
  const bool powerPlaying = anim && anim->layerCount() > PlayerShootingControls::kPowerLayer &&
                            anim->layerWeight(PlayerShootingControls::kPowerLayer) > 0.5f;

  glm::vec3 dir = powerPlaying ? glm::vec3(0.0f) : wantedDirection();
  const float push = glm::length(dir);
  const bool run = push > 0 && (push >= runThreshold || engine::Input::getKey(runKey));
  const float speed = push > 0 ? (run ? runSpeed : walkSpeed) : 0;

  if (push > 0.05f) {
    engine::Transform& t = transform();
    const glm::quat goal = glm::quatLookAtLH(dir / push, glm::vec3(0, 1, 0));
    const glm::quat now = t.rotation();
    const float angle = glm::degrees(glm::angle(glm::inverse(now) * goal));
    const float maxTurn = turnSpeed * dt;
    // Slerp takes a fraction of the remaining angle: at 540 degrees per second and a 1/60 s frame
    // the limit is 9 degrees, so a 90 degree turn advances by 0.1. The small-angle test avoids
    // dividing by almost zero.
    t.setRotation(angle <= maxTurn || angle < 1e-3f ? goal : glm::slerp(now, goal, maxTurn / angle));
  }

  const bool grounded = controller->isGrounded();
  if (grounded && !powerPlaying && engine::Input::getButtonDown("Jump")) {
    fallSpeed_ = jumpSpeed;
    if (anim) anim->setTrigger("Jump");
  } else if (grounded && fallSpeed_ < 0) {
    fallSpeed_ = -2;  // keeps it pressed to the ground down slopes
  }
  fallSpeed_ -= gravity * dt;

  if (!powerPlaying && punchPressed() && anim) anim->setBool("Punch", true);

  // The push scales the chosen speed: 0.5 walks at 7 * 0.5 = 3.5 units per second, 0.95 runs at 14
  // * 0.95 = 13.3.
  glm::vec3 move = (push > 0 ? dir / push * speed * std::min(push, 1.0f) : glm::vec3(0.0f)) * dt;
  const float rise = fallSpeed_ * dt;
  if (rise > 0) {
    // The controller's move comes back down by whatever it went up, so the rise of a jump is
    // made on the transform and the move only walks.
    transform().translate({0, rise, 0}, engine::Space::World);
  } else {
    move.y = rise;
  }
  controller->move(move);
  // Tested again because this move may have landed; otherwise the speed gathered in the fall would
  // carry into the next frame.
  if (controller->isGrounded() && fallSpeed_ < 0) fallSpeed_ = -2;

  if (anim) {
    anim->setFloat("Speed", speed == 0 ? 0.0f : (run ? 1.0f : 0.5f));
    anim->setBool("Grounded", controller->isGrounded());
  }
}

void RobotLocomotion::reflect(engine::Reflector<RobotLocomotion>& r) {
  r.field("controller", &RobotLocomotion::controller)
      .field("anim", &RobotLocomotion::anim)
      .field("view", &RobotLocomotion::view)
      .field("fists", &RobotLocomotion::fists)
      .field("walkSpeed", &RobotLocomotion::walkSpeed)
      .field("runSpeed", &RobotLocomotion::runSpeed)
      .field("turnSpeed", &RobotLocomotion::turnSpeed)
      .field("jumpSpeed", &RobotLocomotion::jumpSpeed)
      .field("gravity", &RobotLocomotion::gravity)
      .field("runThreshold", &RobotLocomotion::runThreshold)
      .field("runKey", &RobotLocomotion::runKey)
      .field("punchButton", &RobotLocomotion::punchButton)
      .field("punchKey", &RobotLocomotion::punchKey);
  r.op("OnPunchCollider", &RobotLocomotion::OnPunchCollider).op("OffPunchCollider", &RobotLocomotion::OffPunchCollider);
}

}  // namespace ironshift
