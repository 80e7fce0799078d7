#pragma once
// Damage by touch: striking objects that hurt what they hit by its tag, hazards that hurt
// enemies and the player alike, and the minimap marker that follows its object's enabled state.

#include "reflect/reflector.h"
#include "scene/component.h"

namespace ironshift {

class CombatDamage : public engine::Component {
 public:
  float damage = 100;
  bool hit = false;  // an "Enemy" was struck less than a second ago

  void DelayHit() { hit = false; }

  void onTriggerEnter(engine::Collider& other) override;
  // Solid touches: traffic cars, their sensors, civilians and tanks, with no guard.
  void onCollisionEnter(const engine::Collision& c) override;
  static void reflect(engine::Reflector<CombatDamage>& r) {
    r.field("damage", &CombatDamage::damage).field("hit", &CombatDamage::hit);
    r.op("DelayHit", &CombatDamage::DelayHit);
  }
};

class Destroy : public engine::Component {
 public:
  static constexpr float kEnemyDamage = 100;
  static constexpr float kPlayerDamage = 120;  // more than a full bar

  void onCollisionEnter(const engine::Collision& c) override;
  void onTriggerEnter(engine::Collider& other) override;

  static void reflect(engine::Reflector<Destroy>&) {}
};

class Hide_Minimap_Item : public engine::Component {
 public:
  void onEnable() override;
  void onDisable() override;
  static void reflect(engine::Reflector<Hide_Minimap_Item>&) {}
};

// Removes its object a while after it appears: explosions, coin bursts, hit sparks, bullets
// that found nothing.
class FxLifetime : public engine::Component {
 public:
  float seconds = 2;
  void onWake() override;
  static void reflect(engine::Reflector<FxLifetime>& r) { r.field("seconds", &FxLifetime::seconds); }
};

}  // namespace ironshift
