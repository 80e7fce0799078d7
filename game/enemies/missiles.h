#pragma once
// The enemy weapons' projectiles: each sends itself off with one impulse when it appears,
// hurts the player on touch, shows its hit effect and goes. They differ in damage, lifetime
// and which contacts count.

#include <memory>

#include "reflect/reflector.h"
#include "scene/component.h"
#include "scene/template.h"

namespace ironshift {

// The tank's rocket: 1.5 once, whichever way it first meets the player.
class EnemyMissileObject : public engine::Component {
 public:
  static constexpr float kDamage = 1.5f;
  float Lifetime = 3;
  float Speed = 33;
  std::shared_ptr<engine::Template> HitParticles;
  bool once = false;  // the hit has been handled

  void onFirstFrame() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerStay(engine::Collider& other) override { lateTouch(other); }
  void onTriggerExit(engine::Collider& other) override { lateTouch(other); }

  static void reflect(engine::Reflector<EnemyMissileObject>& r) {
    r.field("Lifetime", &EnemyMissileObject::Lifetime)
        .field("Speed", &EnemyMissileObject::Speed)
        .field("HitParticles", &EnemyMissileObject::HitParticles)
        .field("once", &EnemyMissileObject::once);
  }

 private:
  // A touch noticed only while staying or leaving shows the effect higher up and hurts nothing.
  void lateTouch(engine::Collider& other);
  void hitAt(engine::Object& player, float raise);
};

// The enemy car's missile: 3.5 to the body with a blast, 0.1 to the head; scenery lets it pass.
class EnemyMissileObject_1 : public engine::Component {
 public:
  static constexpr float kBodyDamage = 3.5f;
  static constexpr float kHeadDamage = 0.1f;
  float Lifetime = 2;
  float Speed = 33;
  std::shared_ptr<engine::Template> blast;

  void delaydestroy();
  void onFirstFrame() override;
  void onTriggerEnter(engine::Collider& other) override;

  static void reflect(engine::Reflector<EnemyMissileObject_1>& r) {
    r.field("Lifetime", &EnemyMissileObject_1::Lifetime)
        .field("Speed", &EnemyMissileObject_1::Speed)
        .field("blast", &EnemyMissileObject_1::blast);
    r.op("delaydestroy", &EnemyMissileObject_1::delaydestroy);
  }
};

// The flying dragon's fireball: a solid body that stops at whatever it hits.
class EnemyMissileMover : public engine::Component {
 public:
  static constexpr float kEffectSeconds = 1;
  int Lifetime = 4;
  float Speed = 80;
  float damage = 10;
  std::shared_ptr<engine::Template> collisionEffect;

  void onFirstFrame() override;
  void onCollisionEnter(const engine::Collision& c) override;

  static void reflect(engine::Reflector<EnemyMissileMover>& r) {
    r.field("Lifetime", &EnemyMissileMover::Lifetime)
        .field("Speed", &EnemyMissileMover::Speed)
        .field("damage", &EnemyMissileMover::damage)
        .field("collisionEffect", &EnemyMissileMover::collisionEffect);
  }
};

}  // namespace ironshift
