/*
 * Checks a collider's fields and keeps it registered with the physics scene while it is enabled.
 * onWake logs what is wrong with the fields; onEnable repeats the check without logging, since
 * code may have changed them in between.
 */
#include "physics/collider.h"

#include "core/world.h"
#include "log/log.h"
#include "physics/bullet_scene.h"
#include "physics/rigid_body.h"
#include "scene/object.h"

namespace engine {

RigidBody* Collider::attachedRigidBody() const {
  if (!slot_ || !slot_->body) return nullptr;
  return slot_->body->body;
}

Object& Collider::reportObject() const {
  RigidBody* b = attachedRigidBody();
  return b ? b->object() : object();
}

void Collider::onWake() {
  std::string err = checkFields();
  if (!err.empty()) {
    log::error("{}: {}.{}", object().path(), typeName(), err);
    invalid_ = true;
  }
}

void Collider::onEnable() {
  // A collider with bad fields stays out until code fixes them and enables it again.
  invalid_ = !checkFields().empty();
  if (invalid_) return;
  if (PhysicsWorld* p = physicsOf(world())) p->scene().addCollider(*this);
}

void Collider::onDisable() {
  // No slot means the scene does not hold this collider, as after a failed field check, so there
  // is nothing to remove.
  if (!slot_) return;
  if (PhysicsWorld* p = world().system<PhysicsWorld>()) p->scene().removeCollider(*this);
}

}  // namespace engine
