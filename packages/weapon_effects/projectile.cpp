/*
 * Flies a shot step by step, finds what it meets and delivers the damage. onPhysicsStep steers,
 * applies gravity, casts a ray over the stretch ahead and then tests a sphere at the new place;
 * the first collider that stopsAt accepts goes to impact, which deals the damage, spawns the
 * effect and despawns the shot. velocity_ carries the motion from step to step, and spent keeps a
 * finished shot from acting again until onEnable resets it for reuse.
 */
#include "weapon_effects/projectile.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/world.h"
#include "weapon_effects/object_pool.h"
#include "physics/collider.h"
#include "scene/object.h"
#include "scene/template.h"
#include "scene/transform.h"
#include "weapons/damage_message.h"

namespace weapons {

glm::vec3 aimPointOf(engine::Object& target) {
  const engine::Collider* body = nullptr;
  engine::forEachInTree(target, [&](engine::Object& o) {
    // Once body is set, the remaining visits return at once, so the first match in the order of
    // the walk wins.
    if (body || !o.activeInHierarchy()) return;
    for (const auto& c : o.components())
      if (auto* col = dynamic_cast<const engine::Collider*>(c.get()); col && col->enabled() && !col->isTrigger) {
        body = col;
        return;
      }
  });
  // The collider's center is in its own local space and has to be brought into the world.
  return body ? body->transform().transformPoint(body->center) : target.transform().position();
}

void WeaponProjectile::reflect(engine::Reflector<WeaponProjectile>& r) {
  r.field("speed", &WeaponProjectile::speed)
      .field("lifetime", &WeaponProjectile::lifetime)
      .field("gravity", &WeaponProjectile::gravity)
      .field("radius", &WeaponProjectile::radius)
      .field("blastRadius", &WeaponProjectile::blastRadius)
      .field("damage", &WeaponProjectile::damage)
      .field("hitLayers", &WeaponProjectile::hitLayers)
      .field("triggerLayers", &WeaponProjectile::triggerLayers)
      .field("impactEffect", &WeaponProjectile::impactEffect)
      .field("owner", &WeaponProjectile::owner)
      .field("target", &WeaponProjectile::target)
      .field("turnRate", &WeaponProjectile::turnRate)
      .field("age", &WeaponProjectile::age)
      .field("spent", &WeaponProjectile::spent);
}

void WeaponProjectile::onEnable() {
  // A shot taken again from the pool starts over.
  age = 0;
  spent = false;
  // Makes the next step take its velocity from the new rotation and speed instead of keeping the
  // one from the last flight.
  launched_ = false;
}

bool WeaponProjectile::isOwnPart(const engine::Object& o) const {
  if (&o == &object() || o.isDescendantOf(object())) return true;
  // Without an owner, only the shot's own tree is exempt.
  const engine::Object* own = owner.get();
  return own && (&o == own || o.isDescendantOf(*own));
}

bool WeaponProjectile::stopsAt(const engine::Collider& c) const {
  if (isOwnPart(c.object())) return false;
  // The layer picks one bit of the mask: a trigger on layer 3 tests the value 8, so a
  // triggerLayers of 8 or 12 stops the shot and 4 does not.
  return !c.isTrigger || (triggerLayers & (1 << c.object().layer())) != 0;
}

engine::QueryTriggers WeaponProjectile::triggerQuery() const {
  // Triggers are asked for only if some layer of them could count; stopsAt still sorts them out
  // one by one.
  return triggerLayers != 0 ? engine::QueryTriggers::Collide : engine::QueryTriggers::Ignore;
}

int WeaponProjectile::hit(engine::Object& other) {
  engine::Object* receiver = receiverOf(other);
  if (!receiver) return 0;
  return sendApplyDamage(*receiver, DamageRecord{damage, owner});
}

void WeaponProjectile::onPhysicsStep() {
  if (spent) return;
  const float dt = engine::Time::kFixedStep;
  engine::Transform& t = transform();
  if (!launched_) {
    // Taken on the first step, so whoever fired it may still turn it or change its speed.
    velocity_ = t.forward() * speed;
    launched_ = true;
  }
  if (turnRate > 0) {
    if (engine::Object* aim = target.get(); aim && aim->activeInHierarchy()) {
      const glm::vec3 to = aimPointOf(*aim) - t.position();
      const float len = glm::length(to);
      const float sp = glm::length(velocity_);
      // Either length near zero leaves no direction to divide out, so the shot keeps its course
      // for this step.
      if (len > 1e-4f && sp > 1e-4f) {
        const glm::vec3 from = velocity_ / sp;
        const glm::vec3 want = to / len;
        // Rounding can push the dot product slightly past 1, where acos gives NaN.
        const float angle = std::acos(std::clamp(glm::dot(from, want), -1.0f, 1.0f));
        const float step = glm::radians(turnRate) * dt;
        // The share of the angle this step may close: 2 degrees allowed out of 10 gives 0.2, and
        // an angle within the step is closed fully, which also avoids dividing by zero. Mixing two
        // directions shortens the vector, so the next line normalizes it and restores the speed.
        const float k = angle <= step ? 1.0f : step / angle;
        velocity_ = glm::normalize(glm::mix(from, want, k)) * sp;
      }
    }
  }
  velocity_.y -= gravity * dt;

  const glm::vec3 from = t.position();
  const glm::vec3 move = velocity_ * dt;
  const float dist = glm::length(move);
  engine::PhysicsWorld* physics = world().system<engine::PhysicsWorld>();
  if (physics && dist > 1e-6f) {
    const glm::vec3 dir = move / dist;
    for (const engine::RaycastHit& h : physics->raycastAll(from, dir, dist, hitLayers, triggerQuery())) {
      // A refused collider does not end the search, so the shot flies on through its owner's parts
      // and uncounted triggers to what lies behind. Taking the first accepted hit relies on
      // raycastAll listing them from near to far.
      if (!stopsAt(*h.collider)) continue;
      t.setPosition(h.point);
      impact(h.collider->object(), h.point);
      return;
    }
  }
  const glm::vec3 to = from + move;
  t.setPosition(to);
  faceAlong(velocity_);
  if (physics && radius > 0) {
    for (engine::Collider* c : physics->overlapSphere(to, radius, hitLayers, triggerQuery())) {
      if (!stopsAt(*c)) continue;
      impact(c->object(), to);
      return;
    }
  }
  // Reached only when nothing was hit, so a hit on the last step counts as a hit and not as a
  // timeout.
  age += dt;
  if (age >= lifetime) {
    spent = true;
    despawn(object());
  }
}

void WeaponProjectile::faceAlong(const glm::vec3& v) {
  // Only a curving shot needs turning; a straight one keeps the roll it was fired with.
  if (gravity == 0 && turnRate <= 0) return;
  // lookAt needs a point away from the shot, and a velocity near zero gives none.
  if (glm::dot(v, v) < 1e-8f) return;
  transform().lookAt(transform().position() + v);
}

void WeaponProjectile::impact(engine::Object& struck, const glm::vec3& point) {
  // Set before the damage messages, which run other code while the shot still exists.
  spent = true;
  if (blastRadius > 0) {
    std::unordered_set<engine::Object*> done;
    if (engine::PhysicsWorld* physics = world().system<engine::PhysicsWorld>())
      for (engine::Collider* c : physics->overlapSphere(point, blastRadius, hitLayers, triggerQuery())) {
        if (!stopsAt(*c)) continue;
        engine::Object* receiver = receiverOf(c->object());
        // insert reports true only the first time, so a receiver with several colliders in the
        // blast is damaged once.
        if (receiver && done.insert(receiver).second) sendApplyDamage(*receiver, DamageRecord{damage, owner});
      }
  } else {
    hit(struck);
  }
  // The effect is spawned first because it reads the rotation of the shot that despawn then gives
  // up.
  if (impactEffect) spawn(world(), impactEffect, point, transform().rotation());
  despawn(object());
}

}  // namespace weapons
