#pragma once
// Enemy cars and droids: they chase the player's form on the navigation mesh, stop and fire
// missiles while the form is in their trigger zone, and leave a wreck when destroyed; a car
// (not a droid) sends a flying enemy after it.

#include <memory>
#include <vector>

#include "core/handle.h"
#include "enemies/damage_relay.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "scene/template.h"

namespace engine {
class Animator;
class AudioClip;
class Image;
class NavMeshAgent;
}  // namespace engine

namespace ironshift {

class EnemyCarAI : public engine::Component {
 public:
  // The first enemy car that woke; the transformations retarget only this one.
  static engine::Handle<EnemyCarAI> instance;

  engine::Handle<engine::Object> TargetPlayer;
  engine::Handle<engine::NavMeshAgent> Navigator;
  std::shared_ptr<engine::Template> EnemyMissile;
  engine::Handle<engine::Object> EnemyMissileLocation;
  float EnemyMissileFireRate = 1.5f;
  bool CanFire = true;
  engine::Handle<engine::Animator> GunAnimator;
  engine::Handle<engine::Animator> FrontWheelAnimator;
  std::shared_ptr<engine::AudioClip> raysound;
  bool droid = false;

  // Re-reads the player's form.
  void SetTarget();
  void NextFireReady() { CanFire = true; }

  void onWake() override;
  void onFirstFrame() override;
  void onFrame() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerStay(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;

  static void reflect(engine::Reflector<EnemyCarAI>& r);

 private:
  // The front wheels: animated while driving, turned to the player while stopped.
  void wheelsFollowPlayer(bool follow);
};

class CarDamageAi final : public engine::Component {
 public:
  static constexpr int kPoints = 500;
  float health = 40;
  engine::Handle<engine::Image> healthbar;
  std::vector<std::shared_ptr<engine::Template>> blast;        // element 0 is used
  std::vector<std::shared_ptr<engine::Template>> Effectblast;  // one of the first 7 at random
  std::shared_ptr<engine::Template> destroyedCar;
  bool carenemy = false;  // pays without a replacement
  bool dead = false;

  void ReduceEnemyHealth(float damage);

  void onFrame() override;

  static void reflect(engine::Reflector<CarDamageAi>& r);
};

// The weapons' hits to an enemy car's health.
class DamageManager_Car : public DamageRelay<CarDamageAi> {
 public:
  static void reflect(engine::Reflector<DamageManager_Car>& r) { reflectRelay(r); }
};

}  // namespace ironshift
