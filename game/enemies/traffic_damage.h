#pragma once
// Traffic cars' hit points: the weapons' hit messages and the player's direct hits wreck
// them, and a wrecked car leaves the road (back to the weapon effects' pool when it came
// from one). The indicator points out the traffic to hunt on the level that teaches it.

#include <memory>

#include "core/handle.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "scene/template.h"

namespace weapons {
class PoolObject;
}

namespace ironshift {

// What both kinds of traffic car share: hit points worn down by hits, and the wreck.
class TrafficCarHitPoints : public engine::Component {
 public:
  int HP = 100;
  std::shared_ptr<engine::Template> Effect;
  std::shared_ptr<engine::Template> destroyedvehicle;
  engine::Handle<engine::Object> LatestHit;

  // The weapons' hit message.
  void ApplyDamage(int damage, engine::Handle<engine::Object> owner);
  // The player's direct hits, mostly 1000.
  void ApplyDamage(int damage);

  void onWake() override;

  static void reflect(engine::Reflector<TrafficCarHitPoints>& r);

 protected:
  // The car's end once its hit points are gone.
  virtual void die() = 0;
  // The effect and the burnt shell where the car was (nothing without an effect).
  void wreck();
  // Back to its pool; false when it did not come from one.
  bool returnToPool();
  void announceDeath();

 private:
  engine::Handle<weapons::PoolObject> pooled_;  // the car's pool membership, if any
};

class DamageManager : public TrafficCarHitPoints {
 public:
  static constexpr int kPoints = 10;
  static constexpr int kExtraGolds = 10;
  int tempHp = 100;  // the full hit points, given back whenever the car is enabled

  void onEnable() override { HP = tempHp; }

  static void reflect(engine::Reflector<DamageManager>& r) {
    r.base<TrafficCarHitPoints>().field("tempHp", &DamageManager::tempHp);
  }

 protected:
  void die() override;
};

// Another kind of traffic car: its hit points start at nothing, so the first hit wrecks it.
class DamageManager_TrafficCar : public TrafficCarHitPoints {
 public:
  static constexpr int kPoints = 100;
  int temphp = 0;

  void onWake() override;
  void onEnable() override { temphp = HP; }

  static void reflect(engine::Reflector<DamageManager_TrafficCar>& r) {
    r.base<TrafficCarHitPoints>().field("temphp", &DamageManager_TrafficCar::temphp);
  }

 protected:
  void die() override;
};

class TrafficTargetIndicator : public engine::Component {
 public:
  engine::Handle<engine::Object> TargetIndicator;
  int levelNo = 0;

  void onFirstFrame() override;

  static void reflect(engine::Reflector<TrafficTargetIndicator>& r) {
    r.field("TargetIndicator", &TrafficTargetIndicator::TargetIndicator)
        .field("levelNo", &TrafficTargetIndicator::levelNo);
  }
};

}  // namespace ironshift
