#pragma once
// Health of the civilian cars and armed vehicles: parked cars that burn for a while and come
// back, traffic cars and enemy vehicles replaced by a wreck, armed vehicles and tower guns that
// explode; and the adapters through which the weapons' hits reach them.

#include <memory>
#include <vector>

#include "core/handle.h"
#include "enemies/damage_relay.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "scene/template.h"

namespace engine {
class AudioClip;
class AudioSource;
class BoxCollider;
class Material;
}  // namespace engine

namespace ironshift {

class CarDamage : public engine::Component {
 public:
  static constexpr float kFullHealth = 40;
  static constexpr float kTriggerDelay = 2;
  static constexpr float kBurnSeconds = 3;
  static constexpr float kBlastSeconds = 2;
  static constexpr size_t kBurntEntries = 3;

  float health = kFullHealth;
  std::shared_ptr<engine::Template> blast;
  std::vector<std::shared_ptr<engine::Material>> damageMat;  // element 0 is the burnt look
  int destroyPoints = 50;
  bool dead = false;
  std::vector<std::shared_ptr<engine::Material>> carMaterials;  // burnt
  std::vector<std::shared_ptr<engine::Material>> tempMaterial;  // unburnt

  // Pays every time it burns; a burning car takes no more.
  void ReduceEnemyHealth(float damage);
  void SetTrigger();
  void ChangePosition();

  void onWake() override;
  void onFirstFrame() override;

  static void reflect(engine::Reflector<CarDamage>& r);

 private:
  engine::Handle<engine::BoxCollider> added_;
  void setKinematic(bool on);
};

class CarDamageNew : public engine::Component {
 public:
  float health = 40;
  std::shared_ptr<engine::Template> blast;
  std::shared_ptr<engine::Template> destroyedCar;
  int destroyPoints = 100;
  bool dead = false;

  void ReduceEnemyHealth(float damage);

  static void reflect(engine::Reflector<CarDamageNew>& r);
};

class MuscleCarHealthFunctionality : public engine::Component {
 public:
  static constexpr float kBlastSeconds = 1.5f;
  static constexpr float kRemoveDelay = 2.5f;
  static constexpr float kBlastVolume = 0.7f;

  float EnemyHealth = 200;
  engine::Handle<engine::Object> HealthCanvas;
  std::shared_ptr<engine::Template> BlastObject;
  engine::Handle<engine::Object> BlastLocation;
  bool TowerGun = false;
  bool RobotEnemy = false;
  engine::Handle<engine::Object> DestructionObjectB;
  engine::Handle<engine::BoxCollider> TriggerCollider;
  engine::Handle<engine::BoxCollider> BodyCollider;
  std::shared_ptr<engine::Template> DestroyedCar;
  std::shared_ptr<engine::AudioClip> BlastSound;
  float LowPitch = 0.8f;
  float HighPitch = 1.2f;
  bool Dead = false;
  bool once = false;

  void ReduceEnemyHealth(float damage);

  void onWake() override;

  static void reflect(engine::Reflector<MuscleCarHealthFunctionality>& r);

 private:
  engine::Handle<engine::AudioSource> audio_;
};

// The weapons' hits to a traffic car's health on another object.
class DamageManager_Traffic : public DamageRelay<CarDamageNew> {
 public:
  static void reflect(engine::Reflector<DamageManager_Traffic>& r) { reflectRelay(r); }
};

// The weapons' hits to the enemy vehicle's health on its own object.
class DamageManager_Vehicle : public DamageRelay<CarDamageNew> {
 public:
  static void reflect(engine::Reflector<DamageManager_Vehicle>& r) { reflectRelay(r, nullptr); }

 protected:
  CarDamageNew* health() override { return getComponent<CarDamageNew>(); }
};

// The weapons' hits to an armed vehicle's or tower gun's health: the damage event the
// scene sets up for `MuscleCarHealthFunctionality`.
class DamageManager_MuscleCar : public DamageRelay<MuscleCarHealthFunctionality> {
 public:
  static void reflect(engine::Reflector<DamageManager_MuscleCar>& r) { reflectRelay(r); }
};

}  // namespace ironshift
