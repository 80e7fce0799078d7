#pragma once
// The enemy tank: turns to face the player's form and fires a rocket per interval while the
// form is in range; a wreck takes its place when its health runs out.

#include <memory>
#include <vector>

#include "core/handle.h"
#include "enemies/damage_relay.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "scene/template.h"

namespace engine {
class Slider;
}

namespace ironshift {

class EnemyTank final : public engine::Component {
 public:
  static constexpr float kBlastSeconds = 2;
  std::shared_ptr<engine::Template> rocket;
  std::vector<engine::Handle<engine::Object>> WeaponsPivot;  // element 0 is the launcher
  float maxRange = 2500;  // squared units
  float fireRate = 3;     // seconds between rockets
  float tankHealth = 300;
  engine::Handle<engine::Slider> healthSlider;
  std::shared_ptr<engine::Template> blast;
  std::shared_ptr<engine::Template> destroyedMesh;
  int destroyPoints = 300;
  engine::Handle<engine::Object> target;
  bool dead = false;
  float nextFireTime = 0;

  // Every lethal hit pays, even a second one in the same frame.
  void ReduceEnemyHealth(float damage);

  void onFrame() override;

  static void reflect(engine::Reflector<EnemyTank>& r);
};

// The weapons' hits (the mech's gun and missiles) to the tank's health.
class DamageManager_Tank : public DamageRelay<EnemyTank> {
 public:
  static void reflect(engine::Reflector<DamageManager_Tank>& r) { reflectRelay(r, "tank"); }
};

}  // namespace ironshift
