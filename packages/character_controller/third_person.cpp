/*
 * Turns stick input into a walking, jumping rigid body in two halves. Each frame the input
 * component builds a ground-plane direction from the camera and hands it to the controller through
 * Move, which only stores it. The physics step then spends the stored wish: it probes for ground,
 * sets the body's velocity, turns the object and feeds the animator. The wish persists between
 * steps until the next Move, so whoever stops sending moves must send a zero one first.
 */
#include "character_controller/third_person.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "animation/animator.h"
#include "core/world.h"
#include "input/input.h"
#include "physics/collider.h"
#include "physics/physics_world.h"
#include "physics/rigid_body.h"
#include "scene/object.h"
#include "scene/transform.h"

namespace character_controller {

void ThirdPersonController::reflect(engine::Reflector<ThirdPersonController>& r) {
  r.field("moveSpeed", &ThirdPersonController::moveSpeed)
      .field("turnSpeed", &ThirdPersonController::turnSpeed)
      .field("jumpSpeed", &ThirdPersonController::jumpSpeed)
      .field("groundProbe", &ThirdPersonController::groundProbe)
      .field("speedParameter", &ThirdPersonController::speedParameter)
      .field("grounded", &ThirdPersonController::grounded)
      .field("wish", &ThirdPersonController::wish);
}

void ThirdPersonController::Move(const glm::vec3& move, bool jump) {
  glm::vec3 m{move.x, 0.0f, move.z};
  const float len = glm::length(m);
  // Only long input is scaled: a diagonal (1, 0, 1) becomes about (0.71, 0, 0.71), while a
  // half-pushed stick keeps its half speed.
  wish = len > 1 ? m / len : m;
  // Latched until the next physics step, so a later frame without the button cannot erase a press
  // that no step has seen yet.
  jump_ = jump_ || jump;
}

void ThirdPersonController::onPhysicsStep() {
  auto* body = getComponent<engine::RigidBody>();
  if (!body) return;
  engine::Transform& t = transform();
  grounded = false;
  if (auto* physics = world().system<engine::PhysicsWorld>()) {
    // The ray starts 0.2 above the origin and ends groundProbe below it, so ground level with the
    // feet is still hit.
    for (const engine::RaycastHit& h :
         physics->raycastAll(t.position() + glm::vec3(0, 0.2f, 0), {0, -1, 0}, 0.2f + groundProbe, engine::kAllLayers,
                             engine::QueryTriggers::Ignore)) {
      // The character's own colliders, on this object or its children, must not count as ground.
      if (h.collider->object().isDescendantOf(object()) || &h.collider->object() == &object()) continue;
      grounded = true;
      break;
    }
  }
  // Vertical speed is kept from the body, so gravity and falls carry on; only the horizontal part
  // is overwritten.
  glm::vec3 v = body->velocity();
  v.x = wish.x * moveSpeed;
  v.z = wish.z * moveSpeed;
  if (jump_ && grounded) v.y = jumpSpeed;
  // Cleared even when airborne, so a press in mid-air is dropped rather than saved for landing.
  jump_ = false;
  body->setVelocity(v);

  if (glm::length(wish) > 0.05f) {
    // Turn to face the way it walks, at most turnSpeed a second.
    const float want = std::atan2(wish.x, wish.z);
    const glm::vec3 f = t.forward();
    const float have = std::atan2(f.x, f.z);
    // The loops below wrap the difference to the short way round: from -170 to 170 degrees, 340
    // becomes -20.
    float d = want - have;
    while (d > glm::pi<float>()) d -= glm::two_pi<float>();
    while (d < -glm::pi<float>()) d += glm::two_pi<float>();
    const float step = glm::radians(turnSpeed) * engine::Time::kFixedStep;
    const float yaw = have + std::clamp(d, -step, step);
    t.setRotation(glm::angleAxis(yaw, glm::vec3(0, 1, 0)));
  }
  if (auto* a = getComponent<engine::Animator>(); a && a->hasParameter(speedParameter))
    a->setFloat(speedParameter, glm::length(wish));
}

void ThirdPersonController::onDisable() {
  wish = glm::vec3(0.0f);
  jump_ = false;
  if (auto* a = getComponent<engine::Animator>(); a && a->hasParameter(speedParameter)) a->setFloat(speedParameter, 0);
}

void ThirdPersonInput::reflect(engine::Reflector<ThirdPersonInput>& r) {
  r.field("camera", &ThirdPersonInput::camera)
      .field("controller", &ThirdPersonInput::controller)
      .field("horizontalAxis", &ThirdPersonInput::horizontalAxis)
      .field("verticalAxis", &ThirdPersonInput::verticalAxis)
      .field("jumpButton", &ThirdPersonInput::jumpButton);
}

ThirdPersonController* ThirdPersonInput::target() const {
  if (controller) return controller.get();
  return getComponent<ThirdPersonController>();
}

void ThirdPersonInput::onFrame() {
  ThirdPersonController* c = target();
  if (!c || !c->isActiveAndEnabled()) return;
  const float h = engine::Input::getAxis(horizontalAxis);
  const float v = engine::Input::getAxis(verticalAxis);
  glm::vec3 fwd{0, 0, 1}, right{1, 0, 0};
  if (camera) {
    // The camera's view flattened onto the ground, so up on the stick walks away from it.
    glm::vec3 f = camera->transform().forward();
    f.y = 0;
    if (glm::length(f) > 1e-3f) {
      fwd = glm::normalize(f);
      // A quarter turn of fwd on the ground: (0, 0, 1) gives (1, 0, 0), the same pair used without
      // a camera.
      right = glm::vec3(fwd.z, 0, -fwd.x);
    }
  }
  c->Move(fwd * v + right * h, engine::Input::getButtonDown(jumpButton));
}

void ThirdPersonInput::onDisable() {
  if (ThirdPersonController* c = target()) c->Move(glm::vec3(0.0f), false);
}

void installCharacterController(engine::World& world) {
  world.types().add<ThirdPersonController>("ThirdPersonController");
  world.types().add<ThirdPersonInput>("ThirdPersonInput");
}

}  // namespace character_controller
