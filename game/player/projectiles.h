#pragma once
// The player's ranged and area attacks: bullets and missiles made from templates by the guns,
// the robot's laser beam, the shields that wreck what they touch and the blast that throws
// bodies apart. Each does its damage on contact, by the other side's tag and damage component.

#include <memory>

#include "core/handle.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "scene/template.h"

namespace engine {
class Object;
}

namespace ironshift {

// Gives a fresh projectile its lifetime and its launch impulse along its forward axis.
void launchProjectile(engine::Component& projectile, float lifetime, float speed);

// A gun's bullet: `damage` to an enemy robot and a traffic car, then gone whatever it hit.
class PlayerBulletMover : public engine::Component {
 public:
  float Lifetime = 2;
  float Speed = 80;
  float damage = 10;
  float enemyDamage = 0.5f;  // kept for the scene data; bullets hurt by `damage` only
  std::shared_ptr<engine::Template> hitEffect;  // sparks left where it lands (none if unset)

  // What one hit on `other` does; the bullet goes after it.
  void Hit(engine::Object& other);
  // The same for particles: the bullet's own struck `other`, or `other`'s struck the bullet.
  // Here a zombie takes the damage where a robot would.
  void OnParticleCollision(engine::Handle<engine::Object> other);

  void onFirstFrame() override;
  void onCollisionEnter(const engine::Collision& c) override;

  static void reflect(engine::Reflector<PlayerBulletMover>& r) {
    r.field("Lifetime", &PlayerBulletMover::Lifetime)
        .field("Speed", &PlayerBulletMover::Speed)
        .field("damage", &PlayerBulletMover::damage)
        .field("enemyDamage", &PlayerBulletMover::enemyDamage)
        .field("hitEffect", &PlayerBulletMover::hitEffect);
    r.op("OnParticleCollision", &PlayerBulletMover::OnParticleCollision);
  }

 private:
  void land(engine::Object& other, bool byParticles);
  bool spent_ = false;  // one hit, even if two contacts arrive in one step
};

// A missile: 1000 to an enemy robot (or the robot up the hierarchy of a limb tagged
// "RobotEnemy"), `damage` to parked cars, tanks (with a push) and the player, a civilian's
// hit; then its explosion and gone.
class MissileMover : public engine::Component {
 public:
  static constexpr float kRobotDamage = 1000;
  static constexpr float kTankPush = 15;
  int Lifetime = 3;
  float Speed = 80;
  float damage = 10;
  std::shared_ptr<engine::Template> collisionEffect;

  // What one hit on `other` does; `solid` is a collision (a trigger skips the last tags).
  void Hit(engine::Object& other, bool solid);

  void onFirstFrame() override;
  void onCollisionEnter(const engine::Collision& c) override;
  void onTriggerEnter(engine::Collider& other) override;

  static void reflect(engine::Reflector<MissileMover>& r) {
    r.field("Lifetime", &MissileMover::Lifetime)
        .field("Speed", &MissileMover::Speed)
        .field("damage", &MissileMover::damage)
        .field("collisionEffect", &MissileMover::collisionEffect);
  }

 private:
  bool spent_ = false;  // a missile explodes once, even if two contacts arrive in one step
};

// The robot's laser beam: 1000 to every enemy robot and traffic car it sweeps over.
class LaserDestroyer : public engine::Component {
 public:
  static constexpr float kRobotDamage = 1000;
  void onTriggerEnter(engine::Collider& other) override;
  static void reflect(engine::Reflector<LaserDestroyer>&) {}
};

// A shield that wrecks the enemy robots and turrets it touches.
class ShieldDestoyer : public engine::Component {
 public:
  float DamageDealt() const { return damage; }
  void onTriggerEnter(engine::Collider& other) override;
  static void reflect(engine::Reflector<ShieldDestoyer>& r) { r.op("DamageDealt", &ShieldDestoyer::DamageDealt); }

 private:
  float damage = 1000;
};

// The vehicles' shield: as the shield, but enemy vehicles instead of traffic cars.
class VehicleShieldDestoyer : public engine::Component {
 public:
  float DamageDealt() const { return damage; }
  void onTriggerEnter(engine::Collider& other) override;
  static void reflect(engine::Reflector<VehicleShieldDestoyer>& r) {
    r.op("DamageDealt", &VehicleShieldDestoyer::DamageDealt);
  }

 private:
  float damage = 1000;
};

// A blast: throws every body in `radius` up and away once, does no damage, gone after 3 s.
class DestroyBlastEnemies : public engine::Component {
 public:
  static constexpr float kUpwardsModifier = 3;
  static constexpr float kLifetime = 3;
  float radius = 5;
  float power = 10;

  // For clip events: the blast goes at once.
  void Destroy();

  void onFirstFrame() override;

  static void reflect(engine::Reflector<DestroyBlastEnemies>& r) {
    r.field("radius", &DestroyBlastEnemies::radius).field("power", &DestroyBlastEnemies::power);
    r.op("Destroy", &DestroyBlastEnemies::Destroy);
  }
};

}  // namespace ironshift
