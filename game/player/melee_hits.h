#pragma once
// The hit components of the player's blows: each sits on a trigger volume that a clip event
// switches on when the blow lands, and hurts what enters by its tag and damage component.

#include <memory>

#include "core/handle.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "scene/template.h"

namespace ironshift {

class EnemyFireGroundedRobot;

// What the heavy blows take from a traffic car: more than its full hit points.
inline constexpr int kTrafficWreckDamage = 1000;

// Makes the hit effect of a blow at the collider that was struck.
void spawnHitEffect(const std::shared_ptr<engine::Template>& effect, const engine::Collider& struck);

// A blow on a traffic car: its damage receiver takes `damage` when the object is one.
void hitTrafficCar(engine::Object& struck, int damage);

// The basic punch on the fists: 250 to an enemy robot, 100 to a traffic car.
class PunchEffect : public engine::Component {
 public:
  static constexpr float kRobotDamage = 250;
  static constexpr int kTrafficDamage = 100;
  void onTriggerEnter(engine::Collider& other) override;
  static void reflect(engine::Reflector<PunchEffect>&) {}
};

// The kick: 50 to an enemy robot, 100 to a turret, a traffic car wrecked.
class KickEffect : public engine::Component {
 public:
  static constexpr float kRobotDamage = 50;
  static constexpr float kTurretDamage = 100;
  std::shared_ptr<engine::Template> effect;

  // Applies the kick to the robot just struck.
  void EnemyDamage();
  void onTriggerEnter(engine::Collider& other) override;
  static void reflect(engine::Reflector<KickEffect>& r) {
    r.field("effect", &KickEffect::effect);
    r.op("EnemyDamage", &KickEffect::EnemyDamage);
  }

 private:
  engine::Handle<EnemyFireGroundedRobot> enemycol;
};

// The flying punch and jump attack: 1000 to an enemy robot or a traffic car, a hit effect on
// every "Enemy".
class jumpattack : public engine::Component {
 public:
  static constexpr float kRobotDamage = 1000;
  std::shared_ptr<engine::Template> effect;
  void onTriggerEnter(engine::Collider& other) override;
  static void reflect(engine::Reflector<jumpattack>& r) { r.field("effect", &jumpattack::effect); }
};

// The crouch shock: 200 to an enemy robot, 100 to an enemy vehicle, a traffic car wrecked;
// removes itself at the end of its clip.
class croushingdamage : public engine::Component {
 public:
  static constexpr float kRobotDamage = 200;
  static constexpr float kVehicleDamage = 100;
  void Destroy();
  void onTriggerEnter(engine::Collider& other) override;
  static void reflect(engine::Reflector<croushingdamage>& r) { r.op("Destroy", &croushingdamage::Destroy); }
};

// The crouch shock's visual, gone at the end of its clip.
class croucheffectdestroy : public engine::Component {
 public:
  void Destroy();
  static void reflect(engine::Reflector<croucheffectdestroy>& r) { r.op("Destroy", &croucheffectdestroy::Destroy); }
};

// The beast forms' blows: 100 to an enemy robot, 50 to a turret, a traffic car wrecked.
class Pantherpunch : public engine::Component {
 public:
  static constexpr float kRobotDamage = 100;
  static constexpr float kTurretDamage = 50;
  std::shared_ptr<engine::Template> effect;
  void onTriggerEnter(engine::Collider& other) override;
  static void reflect(engine::Reflector<Pantherpunch>& r) { r.field("effect", &Pantherpunch::effect); }
};

}  // namespace ironshift
