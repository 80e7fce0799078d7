#include "enemies/traffic_damage.h"

#include "core/world.h"
#include "level/ui_manager.h"
#include "progress/player_preference_manager_script.h"
#include "progress/progress_keys.h"
#include "store/preference_store.h"
#include "weapon_effects/object_pool.h"

namespace ironshift {

namespace {

// The wreck of a traffic car: its effect (from the pool when it is pooled), then the burnt
// shell, where the car was.
void wreckAt(engine::Component& car, const std::shared_ptr<engine::Template>& effect,
             const std::shared_ptr<engine::Template>& wreck) {
  if (!effect) return;
  engine::World& w = car.world();
  const engine::Transform& t = car.transform();
  weapons::spawn(w, effect, t.position(), t.rotation());
  if (wreck) w.instantiate(*wreck, t.position(), t.rotation());
}

// Message receivers are optional: a car without one hears nothing.
void announceDeath(engine::Object& car) { car.sendMessage("OnDead"); }

}  // namespace

// --- DamageManager ---

void DamageManager::ApplyDamage(int damage, engine::Handle<engine::Object> owner) {
  if (HP < 0) return;
  LatestHit = owner;
  HP -= damage;
  if (HP <= 0) die();
}

void DamageManager::ApplyDamage(int damage) {
  if (HP < 0) return;
  HP -= damage;
  if (HP <= 0) die();
}

void DamageManager::onWake() { pooled_ = getComponent<weapons::PoolObject>(); }

void DamageManager::die() {
  wreckAt(*this, Effect, destroyedvehicle);
  // A pooled car comes round again and pays nothing; any other is off the road for good.
  if (pooled_) {
    pooled_->ReturnToPool();
  } else {
    if (UIManager* ui = UIManager::instance.get()) ui->AddToReward(kPoints);
    if (playerPreferenceManagerScript* wallet = playerPreferenceManagerScript::instance.get())
      wallet->SetTotalGolds(kExtraGolds);
    object().setActive(false);
  }
  announceDeath(object());
}

void DamageManager::reflect(engine::Reflector<DamageManager>& r) {
  r.field("HP", &DamageManager::HP)
      .field("tempHp", &DamageManager::tempHp)
      .field("Effect", &DamageManager::Effect)
      .field("destroyedvehicle", &DamageManager::destroyedvehicle)
      .field("LatestHit", &DamageManager::LatestHit);
  r.op("ApplyDamage", static_cast<void (DamageManager::*)(int, engine::Handle<engine::Object>)>(&DamageManager::ApplyDamage))
      .op("ApplyDamage", static_cast<void (DamageManager::*)(int)>(&DamageManager::ApplyDamage));
}

// --- DamageManager_TrafficCar ---

void DamageManager_TrafficCar::ApplyDamage(int damage, engine::Handle<engine::Object> owner) {
  if (HP < 0) return;
  LatestHit = owner;
  HP -= damage;
  if (HP <= 0) die();
}

void DamageManager_TrafficCar::ApplyDamage(int damage) {
  if (HP < 0) return;
  HP -= damage;
  if (HP <= 0) die();
}

void DamageManager_TrafficCar::onWake() {
  pooled_ = getComponent<weapons::PoolObject>();
  HP = temphp;
}

void DamageManager_TrafficCar::die() {
  if (UIManager* ui = UIManager::instance.get()) ui->AddToReward(kPoints);
  wreckAt(*this, Effect, destroyedvehicle);
  if (pooled_) {
    pooled_->ReturnToPool();
  } else {
    HP = temphp;
    object().setActive(false);
  }
  announceDeath(object());
}

void DamageManager_TrafficCar::reflect(engine::Reflector<DamageManager_TrafficCar>& r) {
  r.field("HP", &DamageManager_TrafficCar::HP)
      .field("temphp", &DamageManager_TrafficCar::temphp)
      .field("Effect", &DamageManager_TrafficCar::Effect)
      .field("destroyedvehicle", &DamageManager_TrafficCar::destroyedvehicle)
      .field("LatestHit", &DamageManager_TrafficCar::LatestHit);
  using Self = DamageManager_TrafficCar;
  r.op("ApplyDamage", static_cast<void (Self::*)(int, engine::Handle<engine::Object>)>(&Self::ApplyDamage))
      .op("ApplyDamage", static_cast<void (Self::*)(int)>(&Self::ApplyDamage));
}

// --- TrafficTargetIndicator ---

void TrafficTargetIndicator::onFirstFrame() {
  levelNo = world().prefs().getInt(keys::kCurrentLevel, 0);
  if (levelNo == 1 && TargetIndicator) TargetIndicator->setActive(true);
}

}  // namespace ironshift
