/*
 * Wears down traffic cars' hit points and handles their end. Both ApplyDamage forms lead to the
 * derived class's die(), which leaves a wreck, returns the car to its pool or deactivates it, and
 * announces the death. The two car kinds differ in their rewards and in how they restore HP.
 */
#include "enemies/traffic_damage.h"

#include "core/world.h"
#include "level/ui_manager.h"
#include "progress/player_preference_manager_script.h"
#include "progress/progress_keys.h"
#include "store/preference_store.h"
#include "weapon_effects/object_pool.h"

namespace ironshift {

// --- TrafficCarHitPoints ---

void TrafficCarHitPoints::onWake() { pooled_ = getComponent<weapons::PoolObject>(); }

void TrafficCarHitPoints::ApplyDamage(int damage, engine::Handle<engine::Object> owner) {
  // The test lets zero through on purpose of the count: a car starting at HP 0 must still take its
  // first hit, where 10 damage gives -10 and calls die().
  if (HP < 0) return;
  LatestHit = owner;
  HP -= damage;
  if (HP <= 0) die();
}

void TrafficCarHitPoints::ApplyDamage(int damage) {
  if (HP < 0) return;
  HP -= damage;
  if (HP <= 0) die();
}

void TrafficCarHitPoints::wreck() {
  if (!Effect) return;
  engine::World& w = world();
  const engine::Transform& t = transform();
  // Through the pool when the effect is pooled and the scene has one.
  weapons::spawn(w, Effect, t.position(), t.rotation());
  if (destroyedvehicle) w.instantiate(*destroyedvehicle, t.position(), t.rotation());
}

bool TrafficCarHitPoints::returnToPool() {
  if (!pooled_) return false;
  pooled_->ReturnToPool();
  return true;
}

// Message receivers are optional: a car without one hears nothing.
void TrafficCarHitPoints::announceDeath() { object().sendMessage("OnDead"); }

void TrafficCarHitPoints::reflect(engine::Reflector<TrafficCarHitPoints>& r) {
  using Self = TrafficCarHitPoints;
  r.field("HP", &Self::HP)
      .field("Effect", &Self::Effect)
      .field("destroyedvehicle", &Self::destroyedvehicle)
      .field("LatestHit", &Self::LatestHit);
  // The casts pick one overload each, since the bare name ApplyDamage would be ambiguous.
  r.op("ApplyDamage", static_cast<void (Self::*)(int, engine::Handle<engine::Object>)>(&Self::ApplyDamage))
      .op("ApplyDamage", static_cast<void (Self::*)(int)>(&Self::ApplyDamage));
}

// --- DamageManager ---

void DamageManager::die() {
  // Comes first because the wreck copies the car's position and rotation, which must be read
  // before the car leaves the road.
  wreck();
  // A pooled car comes round again and pays nothing; any other is off the road for good.
  if (!returnToPool()) {
    if (UIManager* ui = UIManager::instance.get()) ui->AddToReward(kPoints);
    if (playerPreferenceManagerScript* wallet = playerPreferenceManagerScript::instance.get())
      wallet->SetTotalGolds(kExtraGolds);
    object().setActive(false);
  }
  announceDeath();
}

// --- DamageManager_TrafficCar ---

void DamageManager_TrafficCar::onWake() {
  // The base version looks up the pool membership that returnToPool() relies on, so it must still
  // be called from here.
  TrafficCarHitPoints::onWake();
  HP = temphp;
}

void DamageManager_TrafficCar::die() {
  // Paid before the pool is consulted, so pooled cars of this kind earn the points too.
  if (UIManager* ui = UIManager::instance.get()) ui->AddToReward(kPoints);
  wreck();
  if (!returnToPool()) {
    // onEnable copies HP into temphp, so the starting value has to be back before the car is
    // enabled again.
    HP = temphp;
    object().setActive(false);
  }
  announceDeath();
}

// --- TrafficTargetIndicator ---

void TrafficTargetIndicator::onFirstFrame() {
  // A missing key reads as 0, which leaves the indicator as the scene set it.
  levelNo = world().prefs().getInt(keys::kCurrentLevel, 0);
  if (levelNo == 1 && TargetIndicator) TargetIndicator->setActive(true);
}

}  // namespace ironshift
