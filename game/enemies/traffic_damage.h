#pragma once
// Traffic cars' hit points: the weapons' hit messages and the player's direct hits wreck
// them, and a wrecked car leaves the road. The indicator points out the traffic to hunt on
// the level that teaches it.

#include <memory>

#include "core/handle.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "scene/template.h"

namespace weapons {
class PoolObject;
}

namespace ironshift {

class DamageManager : public engine::Component {
 public:
  static constexpr int kPoints = 10;
  static constexpr int kExtraGolds = 10;
  int HP = 100;
  int tempHp = 100;  // the full hit points, given back whenever the car is enabled
  std::shared_ptr<engine::Template> Effect;
  std::shared_ptr<engine::Template> destroyedvehicle;
  engine::Handle<engine::Object> LatestHit;

  // The weapons' hit message.
  void ApplyDamage(int damage, engine::Handle<engine::Object> owner);
  // The player's direct hits, mostly 1000.
  void ApplyDamage(int damage);

  void onWake() override;
  void onEnable() override { HP = tempHp; }

  static void reflect(engine::Reflector<DamageManager>& r);

 private:
  void die();
  engine::Handle<weapons::PoolObject> pooled_;  // the car's pool membership, if any
};

// Another kind of traffic car: its hit points start at nothing, so the first hit wrecks it.
class DamageManager_TrafficCar : public engine::Component {
 public:
  static constexpr int kPoints = 100;
  int HP = 100;
  int temphp = 0;
  std::shared_ptr<engine::Template> Effect;
  std::shared_ptr<engine::Template> destroyedvehicle;
  engine::Handle<engine::Object> LatestHit;

  void ApplyDamage(int damage, engine::Handle<engine::Object> owner);
  void ApplyDamage(int damage);

  void onWake() override;
  void onEnable() override { temphp = HP; }

  static void reflect(engine::Reflector<DamageManager_TrafficCar>& r);

 private:
  void die();
  engine::Handle<weapons::PoolObject> pooled_;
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
