/*
 * Moves the enemy projectiles and settles their hits. Each gets one forward impulse on its first
 * frame and a time limit, so a shot that meets nothing still disappears. Contact with the player
 * goes through the shared damage helper to the GameManager, and the projectile then removes
 * itself.
 */
#include "enemies/missiles.h"

#include "core/world.h"
#include "level/game_manager.h"
#include "physics/collider.h"
#include "physics/rigid_body.h"

namespace ironshift {

namespace {

constexpr float kHitRemoveDelay = 0.1f;

// An impulse is divided by the body's mass, so a Speed of 33 gives 33 units per second only at
// mass 1. Without a rigid body the missile stays put until its lifetime ends.
void launch(engine::Component& missile, float speed) {
  if (auto* body = missile.getComponent<engine::RigidBody>())
    body->addForce(missile.transform().forward() * speed, engine::ForceMode::Impulse);
}

void hurtPlayer(float damage) {
  if (GameManager* gm = GameManager::instance.get()) gm->ReducePlayerHealth(damage);
}

}  // namespace

// --- EnemyMissileObject ---

void EnemyMissileObject::onFirstFrame() {
  launch(*this, Speed);
  world().destroy(object(), Lifetime);
}

void EnemyMissileObject::hitAt(engine::Object& player, float raise) {
  // The missile lives on for kHitRemoveDelay, and trigger callbacks can still arrive in that time;
  // the flag makes them return early.
  once = true;
  if (HitParticles)
    world().instantiate(*HitParticles, player.transform().position() + glm::vec3(0, raise, 0),
                        player.transform().rotation());
  world().destroy(object(), kHitRemoveDelay);
}

void EnemyMissileObject::onTriggerEnter(engine::Collider& other) {
  if (once || !other.object().compareTag("Player")) return;
  hurtPlayer(kDamage);
  hitAt(other.object(), 1);
}

void EnemyMissileObject::lateTouch(engine::Collider& other) {
  if (once || !other.object().compareTag("Player")) return;
  hitAt(other.object(), 3);
}

// --- EnemyMissileObject_1 ---

void EnemyMissileObject_1::onFirstFrame() {
  launch(*this, Speed);
  // The string must match the name given to r.op in reflect.
  invoke("delaydestroy", Lifetime);
}

void EnemyMissileObject_1::delaydestroy() { world().destroy(object()); }

void EnemyMissileObject_1::onTriggerEnter(engine::Collider& other) {
  engine::Object& o = other.object();
  if (o.compareTag("Player")) {
    if (blast) world().instantiate(*blast, transform().position() + glm::vec3(0, 0.1f, 0), glm::quat(1, 0, 0, 0));
    hurtPlayer(kBodyDamage);
    world().destroy(object());
  } else if (o.compareTag("head")) {
    hurtPlayer(kHeadDamage);
    world().destroy(object());
  }
}

// --- EnemyMissileMover ---

void EnemyMissileMover::onFirstFrame() {
  world().destroy(object(), static_cast<float>(Lifetime));
  launch(*this, Speed);
}

void EnemyMissileMover::onCollisionEnter(const engine::Collision& c) {
  // The player check covers only the damage: the effect and the removal follow on any collision.
  if (c.object && c.object->compareTag("Player")) hurtPlayer(damage);
  if (collisionEffect) {
    engine::Object& fx = world().instantiate(*collisionEffect, transform().position(), transform().rotation());
    world().destroy(fx, kEffectSeconds);
  }
  world().destroy(object());
}

}  // namespace ironshift
