#pragma once
// A weapon launcher of the weapon-effects package: it fires copies of a shot template (with a
// WeaponProjectile) from its muzzles, through the object pool.
//
//   Fire()          one volley now, if the launcher's object is active and it has reloaded
//                   (`fireRate` seconds since the last); a hold-to-fire launcher then keeps
//                   firing a volley every `fireRate` seconds while its hold flag stays set
//   pointfireUp()   clears the hold flag (the fire button let go)
//   SetSeeking(b)   the seeking switch: while on, the launcher turns to the nearest object
//                   tagged `targetTag` within `seekRange` and fires at it by itself (with
//                   `hurtableOnly`, only at what its hits can hurt: a shot spent on scenery
//                   or on a bystander without a receiver is a shot wasted)
//
// Every shot carries the launcher's `damage` and its owner, and steers at the seeking target
// when its template gives it a turn rate. Times are game time, so a paused game holds fire.

#include <memory>
#include <string>
#include <vector>

#include "core/handle.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "scene/template.h"

namespace engine {
class AudioSource;
}  // namespace engine

namespace weapons {

class WeaponLauncher : public engine::Component {
 public:
  std::shared_ptr<engine::Template> projectile;             // the shot; its root has a WeaponProjectile
  std::vector<engine::Handle<engine::Object>> muzzles;      // one shot from each; none: from this object
  std::shared_ptr<engine::Template> muzzleFlash;            // shown at each muzzle per volley
  engine::Handle<engine::AudioSource> fireSound;            // played once per volley
  engine::Handle<engine::Object> owner;                     // credited with the hits; none: this object's root
  int damage = 10;
  float fireRate = 0.25f;  // seconds between volleys
  float spread = 0;        // degrees: each shot leaves within this cone
  bool holdToFire = false;
  bool seeking = false;
  std::string targetTag = "Player";
  float seekRange = 60;
  bool hurtableOnly = false;

  // Read-outs.
  bool isFiring = false;  // the hold flag
  int shotsFired = 0;

  void Fire();
  void pointfireUp() { isFiring = false; }
  void SetSeeking(bool on) { seeking = on; }

  // Fires one volley now whatever the reload, shots steering at `aim` if they can; the shots made.
  std::vector<engine::Object*> launch(engine::Object* aim = nullptr);
  // The nearest active object tagged `targetTag` within `seekRange` (with `hurtableOnly`, one
  // that answers the hit message), or null. Walks the tagged objects of the scene.
  engine::Object* scanForTarget() const;

  void onFrame() override;
  // A hidden launcher lets go of its hold: it must not come back firing by itself.
  void onDisable() override { isFiring = false; }

  static void reflect(engine::Reflector<WeaponLauncher>& r);

 private:
  double nextFireTime_ = 0;
  bool reloaded() const;
};

}  // namespace weapons
