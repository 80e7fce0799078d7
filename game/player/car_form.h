#pragma once
// The car form's own components around the car physics package: the guns and the wreck, the
// second body that also knocks over street poles, the nitro button and the weapon switcher.

#include <memory>
#include <vector>

#include "core/handle.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "scene/template.h"

namespace ironshift {

class PlayerCarController : public engine::Component {
 public:
  static constexpr float kFlashLifetime = 1.0f;
  // A car on its roof or side cannot roll back onto its wheels: after this long lying there,
  // nearly still, it is set back on them where it lies, as it faced, a little above the ground.
  static constexpr float kRightAfter = 2.0f;
  static constexpr float kTippedUp = 0.3f;  // its up axis's height below this: tipped over
  static constexpr float kStill = 1.0f;     // units per second
  static constexpr float kRightLift = 1.0f;

  std::shared_ptr<engine::Template> player_Bullet;
  std::shared_ptr<engine::Template> bulletEffect;
  std::vector<engine::Handle<engine::Object>> bullets_spawnPoints;
  bool isFire = false;
  std::shared_ptr<engine::Template> deadPlayer;

  // The fire button: one volley whatever `val` says.
  void FireBullet(bool val);
  void Firing();

  void onFrame() override;

  static void reflect(engine::Reflector<PlayerCarController>& r);

 private:
  float tipped_ = 0;  // seconds it has lain tipped over and still
  void rightIfTipped();
};

class FormulaCollide : public engine::Component {
 public:
  std::shared_ptr<engine::Template> player_Bullet;
  std::vector<engine::Handle<engine::Object>> bullets_spawnPoints;

  void FireBullet(bool val);
  void Firing();
  bool lastFire() const { return isFire_; }

  void onCollisionEnter(const engine::Collision& c) override;

  static void reflect(engine::Reflector<FormulaCollide>& r);

 private:
  bool isFire_ = false;
};

class noscontroller : public engine::Component {
 public:
  static engine::Handle<noscontroller> instance;

  engine::Handle<engine::Object> _rccCam;
  engine::Handle<engine::Object> _gas;
  engine::Handle<engine::Object> _windeffect;
  std::vector<engine::Handle<engine::Object>> _trails;

  void mouseDown();
  void mouseUp();

  void onWake() override { instance = this; }
  void onDisable() override;

  static void reflect(engine::Reflector<noscontroller>& r);
};

class weaponswitch : public engine::Component {
 public:
  int selectedweapon = 0;
  bool tru = false;

  void SwitchWeapon() { tru = true; }
  void SelectWeapon();

  void onFirstFrame() override { SelectWeapon(); }
  void onFrame() override;

  static void reflect(engine::Reflector<weaponswitch>& r) {
    r.field("selectedweapon", &weaponswitch::selectedweapon).field("tru", &weaponswitch::tru);
    r.op("SwitchWeapon", &weaponswitch::SwitchWeapon).op("SelectWeapon", &weaponswitch::SelectWeapon);
  }
};

}  // namespace ironshift
