#pragma once
// The mech kit's weapons: a hold-to-fire gun and lock-on missiles, both weapon launchers of the
// weapon-effects package. The missiles lock on to the nearest target in a cone ahead of the
// mech and steer at it; the gun's muzzles turn to the locked target too, so the gun reaches
// targets lower than its arms.

#include <string>
#include <vector>

#include "core/handle.h"
#include "reflect/reflector.h"
#include "scene/component.h"

namespace weapons {
class WeaponLauncher;
}

namespace mech {

class MechArsenal : public engine::Component {
 public:
  engine::Handle<weapons::WeaponLauncher> gun;
  engine::Handle<weapons::WeaponLauncher> missiles;
  std::vector<std::string> targetTags{"Enemy", "EnemyTank"};  // what a lock may take
  float lockRange = 80;
  float lockCone = 30;        // degrees either side of straight ahead
  float missileReload = 1.5f;
  float aimHeight = 1.5f;     // the gun aims this high above a locked target's feet

  // Read-outs.
  engine::Handle<engine::Object> lockedTarget;  // what the next missile steers at; none when clear ahead
  float missileCharge = 1;                      // 0 just fired … 1 ready

  // The gun's trigger: pulled starts hold-to-fire, let go stops it.
  void GunTrigger(bool held);
  // Fires one missile volley if reloaded, steering at the locked target; false when not ready.
  bool FireMissiles();
  bool MissilesReady() const { return missileCharge >= 1; }

  void onFrame() override;
  void onDisable() override { GunTrigger(false); }

  static void reflect(engine::Reflector<MechArsenal>& r);

 private:
  // The nearest active object with a target tag inside the lock cone. Walks the tagged objects.
  engine::Object* scanForLock() const;
  void aimGun();
  double readyAt_ = 0;  // game time
  bool gunHeld_ = false;
};

}  // namespace mech
