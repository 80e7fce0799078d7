#pragma once
// Grounded gunners that fire volleys at the player in range, turrets' health, and the enemy
// bullet that hurts the player on contact.

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "core/handle.h"
#include "enemies/damage_relay.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "scene/template.h"

namespace engine {
class Animator;
class Image;
class RigidBody;
class Slider;
}  // namespace engine

namespace ironshift {

class EnemyFireGrounded final : public engine::Component {
 public:
  std::shared_ptr<engine::Template> bullet;
  engine::Handle<engine::Object> target;
  std::vector<engine::Handle<engine::Object>> bulletSpawnLocation;
  float fireRate = 1;
  float maxRange = 400;  // squared units
  float enemyHealth = 100;
  engine::Handle<engine::Object> mainCanvas;
  engine::Handle<engine::Slider> healthSlider;
  engine::Handle<engine::Animator> anime;
  engine::Handle<engine::RigidBody> rb;
  glm::vec3 playerPos{0.0f};
  bool dead = false;
  bool lockToY = true;
  bool isInRange = false;
  bool triggerAnime = true;
  float nextFireTime = 0;
  int destroyPoints = 100;

  void ReduceEnemyHealth(float damage);
  void StopMovement();
  void StartAnimation();
  void StopAnimation() { triggerAnime = true; }

  void onFirstFrame() override;
  void onFrame() override;
  // Walks the gunner forward by the clip's "WalkSpeed" once the animator has run.
  void onAfterFrame() override;

  static void reflect(engine::Reflector<EnemyFireGrounded>& r);
};

class TurretFireGrounded final : public engine::Component {
 public:
  float enemyHealth = 100;
  engine::Handle<engine::Image> healthfiller;
  engine::Handle<engine::Object> mainCanvas;
  std::shared_ptr<engine::Template> blast;
  std::shared_ptr<engine::Template> destroyedEnemy;
  bool dead = false;
  int destroyPoints = 200;

  void ReduceEnemyHealth(float damage);

  static void reflect(engine::Reflector<TurretFireGrounded>& r);
};

// The weapons' hits to the turret's health.
class DamageManager_Turret : public DamageRelay<TurretFireGrounded> {
 public:
  static void reflect(engine::Reflector<DamageManager_Turret>& r) { reflectRelay(r); }
};

// An enemy bullet: 1.5 to the player's body or head, and gone at its first touch.
class EnemyBullet : public engine::Component {
 public:
  static constexpr float kDamage = 1.5f;
  void onTriggerEnter(engine::Collider& other) override;
  static void reflect(engine::Reflector<EnemyBullet>&) {}
};

// Sends a projectile off along its forward direction when it appears (bullets that carry no
// speed of their own from the gun).
class ProjectileLaunch : public engine::Component {
 public:
  float speed = 40;
  void onWake() override;
  static void reflect(engine::Reflector<ProjectileLaunch>& r) { r.field("speed", &ProjectileLaunch::speed); }
};

}  // namespace ironshift
