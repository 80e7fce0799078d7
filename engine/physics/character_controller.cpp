#include "physics/character_controller.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/world.h"
#include "physics/bullet_scene.h"
#include "scene/object.h"

namespace engine {

void CharacterController::reflect(Reflector<CharacterController>& r) {
  r.field<glm::vec3>("center", &CharacterController::center)
      .field("radius", &CharacterController::radius)
      .field("height", &CharacterController::height)
      .field("stepOffset", &CharacterController::stepOffset)
      .field("slopeLimit", &CharacterController::slopeLimit)
      .field("skinWidth", &CharacterController::skinWidth);
}

ShapeDesc CharacterController::shape() const {
  ShapeDesc s;
  s.kind = ShapeDesc::Kind::Capsule;
  s.radius = radius;
  s.height = height;
  s.direction = 1;
  return s;
}

std::string CharacterController::checkFields() const {
  if (!(std::isfinite(radius) && radius > 0)) return fmt::format("radius must be above 0 (got {})", radius);
  if (!(std::isfinite(height) && height > 0)) return fmt::format("height must be above 0 (got {})", height);
  if (!(stepOffset >= 0)) return fmt::format("stepOffset must be 0 or more (got {})", stepOffset);
  if (!(slopeLimit >= 0 && slopeLimit <= 90))
    return fmt::format("slopeLimit must be between 0 and 90 degrees (got {})", slopeLimit);
  if (!(skinWidth >= 0)) return fmt::format("skinWidth must be 0 or more (got {})", skinWidth);
  return {};
}

int CharacterController::move(const glm::vec3& delta) {
  PhysicsWorld* p = world().system<PhysicsWorld>();
  if (!p || !slot()) {
    // Out of the simulation it moves freely, as a disabled controller does.
    transform().setPosition(transform().position() + delta);
    setMoveResult(false, kCollidedNone, glm::vec3(0));
    return kCollidedNone;
  }
  p->scene().moveCharacter(*this, delta);
  return collisionFlags();
}

bool CharacterController::simpleMove(const glm::vec3& speed) {
  const float dt = world().time().deltaTime;
  simpleFall_ = isGrounded() ? 0.0f : simpleFall_ + 9.81f * dt;
  move(glm::vec3(speed.x, -simpleFall_ - (isGrounded() ? 1.0f : 0.0f), speed.z) * dt);
  return isGrounded();
}

namespace physics_detail {

namespace {

// The nearest blocking hit of a sweep: skips the mover itself, triggers, and surfaces the
// sweep leaves (their normal points along the motion).
struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
  const btCollisionObject* self;
  btVector3 dir;
  SweepCallback(const btCollisionObject* me, const btVector3& from, const btVector3& to)
      : ClosestConvexResultCallback(from, to), self(me), dir((to - from).normalized()) {
    m_collisionFilterGroup = kGroupCharacter;
    m_collisionFilterMask = kGroupStatic | kGroupDynamic | kGroupKinematic | kGroupCharacter;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o == self || !o->hasContactResponse()) return false;
    return (proxy->m_collisionFilterGroup & m_collisionFilterMask) != 0;
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
    btVector3 n = normalInWorld ? r.m_hitNormalLocal : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (n.dot(dir) > -1e-4f) return btScalar(1);
    r.m_hitNormalLocal = n;
    return ClosestConvexResultCallback::addSingleResult(r, true);
  }
};

struct Sweep {
  bool hit = false;
  float distance = 0;  // how far the capsule can go before it touches
  glm::vec3 normal{0.0f};
};

Sweep sweep(btCollisionWorld& world, const btCollisionObject* self, const btConvexShape& shape, const glm::vec3& from,
            const glm::vec3& motion) {
  Sweep s;
  const float len = glm::length(motion);
  if (len < 1e-6f) return s;
  btTransform a(btQuaternion::getIdentity(), bt(from));
  btTransform b(btQuaternion::getIdentity(), bt(from + motion));
  SweepCallback cb(self, a.getOrigin(), b.getOrigin());
  world.convexSweepTest(&shape, a, b, cb, 0);
  if (cb.hasHit()) {
    s.hit = true;
    s.distance = cb.m_closestHitFraction * len;
    s.normal = glm::normalize(gl(cb.m_hitNormalWorld));
  }
  return s;
}

// Pushes the capsule out of what it overlaps (left there by moving geometry or a teleport).
struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* self;
  glm::vec3 push{0.0f};
  bool any = false;
  explicit PenetrationCallback(const btCollisionObject* me) : self(me) {
    m_collisionFilterGroup = kGroupCharacter;
    m_collisionFilterMask = kGroupStatic | kGroupDynamic | kGroupKinematic;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o == self || !o->hasContactResponse()) return false;
    return (proxy->m_collisionFilterGroup & m_collisionFilterMask) != 0;
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    const float d = cp.getDistance();
    if (d >= 0) return 0;
    // The normal points from the other object towards ours when ours is the first.
    glm::vec3 n = gl(cp.m_normalWorldOnB);
    if (w0->getCollisionObject() != self) n = -n;
    push += n * -d;
    any = true;
    return 0;
  }
};

}  // namespace

void BulletScene::moveCharacter(CharacterController& cc, const glm::vec3& delta) {
  ColliderSlot& slot = *cc.slot();
  auto* body = slot.own->object.get();
  const btConvexShape& shape = *static_cast<const btConvexShape*>(slot.own->shape.get());
  Transform& t = cc.object().transform();
  const glm::vec3 offset = t.transformPoint(cc.center) - t.position();
  const glm::vec3 start = t.position() + offset;
  glm::vec3 pos = start;
  const float skin = std::max(cc.skinWidth, 0.001f);
  const float minWalkY = std::cos(glm::radians(cc.slopeLimit));

  // Out of anything we ended up inside.
  for (int i = 0; i < 4; ++i) {
    body->setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(pos)));
    PenetrationCallback pc(body);
    dynamics_->contactTest(body, pc);
    if (!pc.any) break;
    pos += pc.push * 1.01f;
  }

  const glm::vec3 horizontal(delta.x, 0, delta.z);
  const bool walking = glm::length(horizontal) > 1e-6f;
  struct Outcome {
    glm::vec3 pos;
    int flags = kCollidedNone;
    bool grounded = false;
    bool steep = false;  // came to rest on a slope too steep to walk
  };
  auto attempt = [&](glm::vec3 p, float stepUp) {
    Outcome o;
    // Step up before walking so a low step is climbed rather than hit.
    const float up = std::max(delta.y, 0.0f) + stepUp;
    float climbed = 0;
    if (up > 0) {
      Sweep s = sweep(*dynamics_, body, shape, p, glm::vec3(0, up, 0));
      climbed = s.hit ? std::max(0.0f, s.distance - skin) : up;
      if (s.hit && delta.y > 0 && s.distance - skin < delta.y) o.flags |= kCollidedAbove;
      p.y += climbed;
    }
    // Walk, sliding along what blocks the way.
    glm::vec3 remaining = horizontal;
    for (int i = 0; i < 4 && glm::length(remaining) > 1e-6f; ++i) {
      Sweep s = sweep(*dynamics_, body, shape, p, remaining);
      if (!s.hit) {
        p += remaining;
        break;
      }
      const float len = glm::length(remaining);
      const glm::vec3 dir = remaining / len;
      const float go = std::max(0.0f, s.distance - skin);
      p += dir * go;
      const glm::vec3 left = dir * (len - go);
      glm::vec3 n = s.normal;
      if (n.y < minWalkY) {
        // A wall or too steep a slope: slide along it without climbing it.
        o.flags |= kCollidedSides;
        n.y = 0;
        if (glm::length(n) < 1e-6f) break;
        n = glm::normalize(n);
      }
      remaining = left - n * glm::dot(left, n);
      remaining.y = std::max(remaining.y, 0.0f);
    }
    // Come down: the step climbed (not the rise asked for), the fall asked for, and a step's
    // height more when walking on the ground so slopes and stairs down are followed rather
    // than left. A rise (a jump) never snaps back to the ground.
    const float stepClimbed = std::max(0.0f, climbed - std::max(delta.y, 0.0f));
    const float fallAsked = stepClimbed + std::max(-delta.y, 0.0f);
    const float down = fallAsked + (delta.y > 0 ? 0.0f : stepUp);
    if (down > 0) {
      Sweep s = sweep(*dynamics_, body, shape, p, glm::vec3(0, -down, 0));
      const float fall = s.hit ? std::max(0.0f, s.distance - skin) : down;
      if (!s.hit || (fall > fallAsked + 1e-5f && s.normal.y < minWalkY)) {
        // Nothing below within reach, or only a slope too steep to snap to: fall as asked.
        p.y -= fallAsked;
      } else {
        p.y -= fall;
        if (s.normal.y > 0.05f) {
          o.grounded = true;
          o.flags |= kCollidedBelow;
        }
        o.steep = s.normal.y < minWalkY;
      }
    }
    o.pos = p;
    return o;
  };
  const float stepUp = walking && cc.isGrounded() ? cc.stepOffset : 0.0f;
  Outcome out = attempt(pos, stepUp);
  // Stepping up must not carry it up a slope too steep to walk: then walk without the step.
  if (stepUp > 0 && out.steep && out.pos.y > pos.y + 1e-4f) out = attempt(pos, 0);
  pos = out.pos;
  const int flags = out.flags;
  const bool grounded = out.grounded;

  t.setPosition(pos - offset);
  body->setWorldTransform(btTransform(btQuaternion::getIdentity(), bt(pos)));
  dynamics_->updateSingleAabb(body);
  const float dt = world_.time().deltaTime;
  cc.setMoveResult(grounded, flags, dt > 0 ? (pos - start) / dt : glm::vec3(0));
}

}  // namespace physics_detail

}  // namespace engine
