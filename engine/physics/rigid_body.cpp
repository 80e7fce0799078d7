/*
 * Ties a RigidBody component to its Bullet body through `slot_`. While `slot_` is null, velocities
 * are kept in the pending fields and pushes do nothing; once it is set, reads and writes go
 * straight to Bullet. onEnable joins the scene and hands the pending velocities over, and
 * onDisable saves them again before leaving. Force calls share one path: pushable wakes the body
 * or refuses it, then pushLinear or pushAngular applies the push by mode.
 */
#include "physics/rigid_body.h"

#include <algorithm>
#include <cmath>

#include "core/world.h"
#include "log/log.h"
#include "physics/bullet_scene.h"
#include "reflect/field_rules.h"
#include "scene/object.h"

namespace engine {

using physics_detail::bt;
using physics_detail::gl;

void RigidBody::reflect(Reflector<RigidBody>& r) {
  r.field("mass", &RigidBody::mass, negativeProblem)
      .field("drag", &RigidBody::drag, negativeProblem)
      .field("angularDrag", &RigidBody::angularDrag, negativeProblem)
      .field("useGravity", &RigidBody::useGravity)
      .field("isKinematic", &RigidBody::isKinematic)
      .field("freezePositionX", &RigidBody::freezePositionX)
      .field("freezePositionY", &RigidBody::freezePositionY)
      .field("freezePositionZ", &RigidBody::freezePositionZ)
      .field("freezeRotationX", &RigidBody::freezeRotationX)
      .field("freezeRotationY", &RigidBody::freezeRotationY)
      .field("freezeRotationZ", &RigidBody::freezeRotationZ)
      .field("continuousCollision", &RigidBody::continuousCollision)
      .op("AddForce", &RigidBody::AddForceOp)
      .op("AddImpulse", &RigidBody::AddImpulseOp);
}

void RigidBody::onWake() {
  // A kinematic body may have any mass. For the others the negated test also catches NaN, which
  // `mass <= 0` would let through; the drag tests below are written the same way.
  const bool badMass = !isKinematic && !(std::isfinite(mass) && mass > 0);
  if (badMass) log::error("{}: RigidBody.mass must be above 0 (got {})", object().path(), mass);
  if (!(drag >= 0)) log::error("{}: RigidBody.drag must be 0 or more (got {})", object().path(), drag);
  if (!(angularDrag >= 0))
    log::error("{}: RigidBody.angularDrag must be 0 or more (got {})", object().path(), angularDrag);
  invalid_ = badMass || !(drag >= 0) || !(angularDrag >= 0);
}

void RigidBody::onEnable() {
  // Worked out again without logging, as the fields may have changed since onWake. An invalid body
  // never reaches addBody.
  invalid_ = (!isKinematic && !(std::isfinite(mass) && mass > 0)) || !(drag >= 0) || !(angularDrag >= 0);
  if (invalid_) return;
  PhysicsWorld* p = physicsOf(world());
  if (!p) return;
  p->scene().addBody(*this);
  // Tested after addBody: without a slot the pending velocities simply stay where they are.
  if (slot_) {
    slot_->rigid()->setLinearVelocity(bt(pendingVelocity_));
    slot_->rigid()->setAngularVelocity(bt(pendingAngular_));
  }
}

void RigidBody::onDisable() {
  if (!slot_) return;
  // Both velocities are read while `slot_` is still set and the body is in the scene; they are
  // what the next onEnable gives back.
  pendingVelocity_ = velocity();
  pendingAngular_ = angularVelocity();
  if (PhysicsWorld* p = world().system<PhysicsWorld>()) p->scene().removeBody(*this);
}

glm::vec3 RigidBody::velocity() const { return slot_ ? gl(slot_->rigid()->getLinearVelocity()) : pendingVelocity_; }

void RigidBody::setVelocity(const glm::vec3& v) {
  if (!slot_) {
    pendingVelocity_ = v;
    return;
  }
  // The factor works per axis, so a locked axis gets no speed: (3, 5, 2) with factor (1, 0, 1)
  // becomes (3, 0, 2). Bullet's setter does not apply it itself.
  slot_->rigid()->setLinearVelocity(bt(v) * slot_->rigid()->getLinearFactor());
  // Bullet does not move a sleeping body, and setting a velocity does not wake it.
  slot_->rigid()->activate(true);
}

glm::vec3 RigidBody::angularVelocity() const {
  return slot_ ? gl(slot_->rigid()->getAngularVelocity()) : pendingAngular_;
}

void RigidBody::setAngularVelocity(const glm::vec3& w) {
  if (!slot_) {
    pendingAngular_ = w;
    return;
  }
  slot_->rigid()->setAngularVelocity(bt(w) * slot_->rigid()->getAngularFactor());
  slot_->rigid()->activate(true);
}

namespace {

// The body's Bullet side, ready for a push; null (nothing happens) for kinematic bodies and
// bodies out of the simulation, as forces do not move what code moves.
btRigidBody* pushable(RigidBody& b) {
  physics_detail::BodySlot* s = b.slot();
  if (!s) return nullptr;
  // A body just switched from kinematic takes the push in this very step.
  if (b.isKinematic != s->kinematic)
    if (PhysicsWorld* p = b.world().system<PhysicsWorld>()) p->scene().syncBodySettings(*s);
  // Tested after the sync above, so `s->kinematic` is judged on the current setting and not on
  // that of the last step.
  if (s->kinematic || !s->entry.inWorld) return nullptr;
  btRigidBody* rb = s->rigid();
  rb->activate(true);
  return rb;
}

// Linear push in world space at an offset from the centre of mass.
void pushLinear(btRigidBody* rb, const btVector3& f, const btVector3& offset, ForceMode mode, bool atOffset) {
  // Bullet stores the inverse mass. An inverse of 0 (an immovable body) gives 0 here instead of a
  // division by zero, so the mass-free modes then push with nothing.
  const btScalar mass = rb->getInvMass() > 0 ? 1 / rb->getInvMass() : 0;
  // Forces add up and act over the step, impulses change the velocity at once. The two mass-free
  // modes multiply by the mass, which Bullet divides out again: acceleration 3 on mass 4 is force
  // 12, and 12 / 4 gives 3. With an offset the same push also turns the body.
  switch (mode) {
    case ForceMode::Force:
      atOffset ? rb->applyForce(f, offset) : rb->applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      atOffset ? rb->applyForce(f * mass, offset) : rb->applyCentralForce(f * mass);
      break;
    case ForceMode::Impulse:
      atOffset ? rb->applyImpulse(f, offset) : rb->applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      atOffset ? rb->applyImpulse(f * mass, offset) : rb->applyCentralImpulse(f * mass);
      break;
  }
}

void pushAngular(btRigidBody* rb, const btVector3& t, ForceMode mode) {
  switch (mode) {
    case ForceMode::Force: rb->applyTorque(t); break;
    case ForceMode::Impulse: rb->applyTorqueImpulse(t); break;
    case ForceMode::Acceleration: {
      // Torque that gives this angular acceleration: I × a in world axes.
      btMatrix3x3 inertia = rb->getInvInertiaTensorWorld().inverse();
      rb->applyTorque(inertia * t);
      break;
    }
    case ForceMode::VelocityChange:
      // Added straight to the velocity, so the inertia plays no part; the angular factor has to be
      // applied by hand to keep locked axes still.
      rb->setAngularVelocity(rb->getAngularVelocity() + t * rb->getAngularFactor());
      break;
  }
}

}  // namespace

void RigidBody::addForce(const glm::vec3& f, ForceMode mode) {
  if (btRigidBody* rb = pushable(*this)) pushLinear(rb, bt(f), btVector3(0, 0, 0), mode, false);
}

// The basis turns body axes into world axes without moving anything: on a body turned 90 degrees
// about Y, a push along its own Z goes along world X.
void RigidBody::addRelativeForce(const glm::vec3& f, ForceMode mode) {
  if (btRigidBody* rb = pushable(*this))
    pushLinear(rb, rb->getWorldTransform().getBasis() * bt(f), btVector3(0, 0, 0), mode, false);
}

void RigidBody::addTorque(const glm::vec3& t, ForceMode mode) {
  if (btRigidBody* rb = pushable(*this)) pushAngular(rb, bt(t), mode);
}

void RigidBody::addRelativeTorque(const glm::vec3& t, ForceMode mode) {
  if (btRigidBody* rb = pushable(*this)) pushAngular(rb, rb->getWorldTransform().getBasis() * bt(t), mode);
}

// Bullet takes the offset from the centre of mass, in world axes, and not the world point itself.
void RigidBody::addForceAtPosition(const glm::vec3& f, const glm::vec3& point, ForceMode mode) {
  if (btRigidBody* rb = pushable(*this))
    pushLinear(rb, bt(f), bt(point) - rb->getCenterOfMassPosition(), mode, true);
}

// With power 100, radius 10 and a centre 4 away from the body's bounds, the scale is 1 - 4 / 10 =
// 0.6 and the push is 60. The distance is measured to the bounds, but the direction runs to the
// centre of mass.
void RigidBody::addExplosionForce(float power, const glm::vec3& center, float radius, float upwardsModifier,
                                  ForceMode mode) {
  btRigidBody* rb = pushable(*this);
  if (!rb) return;
  // The point of the body nearest the centre: its bounds clamp the centre.
  btVector3 lo, hi;
  rb->getAabb(lo, hi);
  // A centre inside the bounds clamps to itself, so the distance is 0 and the full power applies.
  const glm::vec3 nearest = glm::clamp(center, gl(lo), gl(hi));
  const float distance = glm::length(nearest - center);
  if (radius > 0 && distance > radius) return;
  const float scale = radius > 0 ? 1.0f - distance / radius : 1.0f;
  const glm::vec3 com = gl(rb->getCenterOfMassPosition());
  const glm::vec3 from = center - glm::vec3(0, upwardsModifier, 0);
  glm::vec3 dir = com - from;
  // A (lowered) centre lying on the centre of mass gives no direction, and normalizing it would
  // give NaN; the body is thrown straight up instead.
  if (glm::length(dir) < 1e-6f) dir = glm::vec3(0, 1, 0);
  dir = glm::normalize(dir);
  const glm::vec3 at = glm::length(nearest - com) < 1e-6f ? com : nearest;
  pushLinear(rb, bt(dir * power * scale), bt(at - com), mode, true);
}

// A body out of the simulation or a kinematic one is never reported as sleeping.
bool RigidBody::isSleeping() const {
  return slot_ && slot_->entry.inWorld && !slot_->kinematic && !slot_->rigid()->isActive();
}

void RigidBody::wakeUp() {
  if (slot_) slot_->rigid()->activate(true);
}

void RigidBody::sleep() {
  if (slot_ && !slot_->kinematic && !slot_->keepAwake) {
    // Cleared along with the state change, so velocity() and angularVelocity() read zero as soon
    // as the body sleeps.
    slot_->rigid()->setLinearVelocity(btVector3(0, 0, 0));
    slot_->rigid()->setAngularVelocity(btVector3(0, 0, 0));
    slot_->rigid()->setActivationState(ISLAND_SLEEPING);
  }
}

}  // namespace engine
