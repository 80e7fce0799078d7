#pragma once
// The croc: a walking shooter that the stick moves and turns, with twin guns and twin missiles
// that fire while their buttons are held, and three specials whose hit objects show for a
// moment: the sweep (10 s to recharge), the flame and the charge.

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "core/handle.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "scene/template.h"

namespace engine {
class Animator;
class CharacterController;
class Collider;
}  // namespace engine

namespace ironshift {

class CrocShootingControls : public engine::Component {
 public:
  using ObjectRef = engine::Handle<engine::Object>;
  using TemplateRef = std::shared_ptr<engine::Template>;

  static constexpr float kTurnRate = 30;          // degrees per second at a full stick
  static constexpr float kSweepRecharge = 0.1f;   // of the overlay per second: 10 s
  static constexpr float kFlashLifetime = 1;

  engine::Handle<engine::CharacterController> controller;
  engine::Handle<engine::Animator> anim;
  float speed = 100;
  float gravity = 10;
  float rotateSpeed = 100;  // kept for the scene data; turning uses kTurnRate
  float missileRate = 0.5f;
  float nextFireTime = 0;
  float nextFireTimeSound = 0;
  float fireRate = 1;  // kept for the scene data
  float fireRateSound = 0.2f;
  ObjectRef flame, charge;
  TemplateRef sweep;
  TemplateRef player_Bullet, bulletEffect;
  TemplateRef missile, missileEffect;
  std::vector<ObjectRef> bullet_shells;
  ObjectRef transformAnim, robotPlayer;  // kept for the scene data
  std::vector<ObjectRef> bullets_spawnPoints;
  glm::vec3 moveDirection{0.0f};
  bool sweeptimer = false;
  ObjectRef sweepButton;

  // --- Button handlers ---
  void Sweep();
  void Flame();
  void Charge();
  // --- Delayed calls and clip events ---
  void SweepDamage();
  void FlameDamage();
  void ChargeDamage();
  void DisableEffects();

  void onFirstFrame() override;
  void onFrame() override;

  static void reflect(engine::Reflector<CrocShootingControls>& r);

 private:
  // A volley from both muzzles: the shot and its flash (gone after a second).
  void volley(const TemplateRef& shot, const TemplateRef& flash);
  void rechargeSweep();
  // The body's own collider: its hitbox, not the controller that walks it.
  engine::Collider* bodyCollider() const;
};

}  // namespace ironshift
