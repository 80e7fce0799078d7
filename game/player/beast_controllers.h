#pragma once
// The four-legged forms. `PantherController` moves a beast from the touch stick and carries its
// paw strikes, leap, lunge and twin guns; `TigerController` is the lion's claw and roar with one
// lock over their buttons. Buttons call the handlers, clip events the hooks.

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "core/handle.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "scene/template.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class Button;
class CharacterController;
class Image;
}  // namespace engine

namespace ironshift {

using ObjectRef = engine::Handle<engine::Object>;
using ClipRef = std::shared_ptr<engine::AudioClip>;

class PantherController : public engine::Component {
 public:
  static constexpr float kTurnRate = 40;       // degrees per second at a full stick
  static constexpr float kLeapSpeed = 10;      // along its forward axis while leaping
  static constexpr float kLungeSpeed = 120;
  static constexpr float kAirDrop = 5;         // a fixed drop each frame off the ground
  static constexpr float kGaugeRefill = 0.0002f;

  engine::Handle<engine::CharacterController> controller;
  engine::Handle<engine::Animator> anim;
  float speed = 100;
  float gravity = 10;
  std::shared_ptr<engine::Template> player_Bullet;
  std::shared_ptr<engine::Template> player_Bullet1;  // kept for the scene data
  std::shared_ptr<engine::Template> bulletEffect;    // kept for the scene data
  std::vector<ObjectRef> bullets_spawnPoints;
  engine::Handle<engine::AudioSource> myAudio;
  ClipRef jumpAud;
  std::vector<ClipRef> footAudio;  // front right, front left, back right, back left
  engine::Handle<engine::Button> jumpSprite;
  ObjectRef punchcollider, AttackpawCollider, Jumpattackcollider;
  ClipRef punch, punchblade, footattack;
  ObjectRef panthershield;
  engine::Handle<engine::Image> runslider;
  std::vector<ObjectRef> attackpawEffect, jumpEffect, frontlegtrialeffect;
  ObjectRef frontlegEffect;

  // State, read by tests and the inspector.
  glm::vec3 moveDirection{0.0f};
  bool isPunching = false;
  bool isJumping = false;
  bool Dash = false;  // kept for the scene data
  bool runattack = false;
  bool isFire = false;
  bool runspeed = false;

  // --- Button handlers ---
  void RightPunch();
  void LeftPunch();
  void Attackpaw();
  void Attack();
  void Jump();
  void DogAttack();
  void FireBullet(bool val);
  void CheetaBoost(bool) {}
  // --- Clip events and delayed calls ---
  void RightPaw();
  void LeftPaw();
  void StopEffect();
  void AttackForward();
  void StopMoving();
  void ReverseDogAttack();
  void FR();
  void FL();
  void BR();
  void BL();
  void OnAttackpaw();
  void OffAttackpaw();
  void OnBoxCollider();
  void OffBoxCollider();
  void frontleg();
  void OnJumpCollider();
  void OffJumpCollider();
  void Firing();

  void onFirstFrame() override;
  void onFrame() override;

  static void reflect(engine::Reflector<PantherController>& r);

 private:
  void footstep(size_t index);
  // Plays a strike sound once on the beast's own audio source.
  void strikeSound(const ClipRef& clip);
};

class TigerController : public engine::Component {
 public:
  static constexpr int kAttackLayer = 1;

  engine::Handle<engine::Animator> anim;
  engine::Handle<engine::AudioSource> myAudio;
  std::vector<ClipRef> footAudio;  // right, left
  ObjectRef punchcollider;
  ObjectRef roareffect, attackeffect, particleffect;
  std::vector<engine::Handle<engine::Button>> attackbtn;
  engine::Handle<engine::AudioSource> punchattack;
  engine::Handle<engine::AudioSource> roaraudiosource;
  ClipRef punchattacksound, roarsound;

  // --- Button handlers ---
  void Attack_1();
  void Attack_2_roar();
  // --- Hooks and delayed calls ---
  void AttackTrue();
  void AttackFalse();
  void falseparticle();
  void StopLayerWeight();
  void OnBtnInteractible(float time);
  void OffBtnInteractible();
  void RoarSound();
  void DragonRoar();
  void roarfalse();
  void FR();
  void FL();

  // The attack layer's weight now: 1 while an attack plays.
  float AttackLayerWeight() const;

  static void reflect(engine::Reflector<TigerController>& r);

 private:
  void setAttackLayer(float weight);
  void setButtons(bool interactable);
};

}  // namespace ironshift
