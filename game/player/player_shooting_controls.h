#pragma once
// The robot's power attacks (stomp, kick, flying punch, jump forward, laser), its victory and
// health-gain poses, footsteps from its clips and its wreck on death. Buttons call the powers,
// clip events call the hooks, the level's managers call the poses.

#include <memory>
#include <vector>

#include "core/handle.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "scene/template.h"
#include "schedule/routine.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class Image;
}  // namespace engine

namespace ironshift {

class PlayerShootingControls : public engine::Component {
 public:
  using ObjectRef = engine::Handle<engine::Object>;
  using SourceRef = engine::Handle<engine::AudioSource>;

  // The animator layer the powers and poses play on.
  static constexpr int kPowerLayer = 1;
  static constexpr float kStompRadius = 30;
  static constexpr float kStompDamage = 1000;
  // The stomp's shock effect sits at this world height (the level floor).
  static constexpr float kStompEffectHeight = -8;

  std::shared_ptr<engine::Template> deadPlayer;
  engine::Handle<engine::Animator> anim;
  std::shared_ptr<engine::Template> stomp_effect;
  ObjectRef stompButton;
  SourceRef myAudio;
  std::vector<std::shared_ptr<engine::AudioClip>> footAudio;
  std::vector<engine::Handle<engine::Image>> btnPowers;
  SourceRef stompNewAudio;
  SourceRef KickNewAudio;
  SourceRef PunchClip;
  ObjectRef characterpunch;
  ObjectRef kickCollider;
  bool stomp = false;
  ObjectRef _lasebeam;

  // --- Power handlers (the power buttons) ---
  void StompAnim();
  void KickAnim();
  void flyingpunchAnim();
  void JumpForwardEffect();
  void LaserAnim();
  // --- Poses (the level's managers) ---
  void Victoryanimation();
  void healthgainanimation();
  // --- Layer resets ---
  void SetLayerWeight();
  void StopStomp();
  void StopKick();
  void KickEffect();
  // --- Clip events ---
  void StompDamage();
  void OnJumpCollider();
  void OffJumpCollider();
  void OnkickCollider();
  void OffkickCollider();
  void ActivateLaserBeam();
  void DeactivateLaserBeam();
  void RightFoot();
  void LeftFoot();
  void PlayNewStompAudio();
  void playstomp();
  void PlayKickAudio();
  void PlayPunchAudio();
  void PlayPunch();
  void PlayNewCrouchAudio() {}
  void falsepunchanim();
  void MuteAudio();
  void UnMute();
  void StopBazForEffect() {}
  void KickCollider() {}
  void ActivateCharacterEffect() {}
  void ActivateCharacterEffect2() {}

  // Keeps every power button dead for `time` seconds of game time.
  engine::Routine PowerLock(float time);
  // One step of the stomp button's radial recharge.
  void FillTimer();
  // The power layer's weight now: 1 while a power or pose plays.
  float PowerLayerWeight() const;

  void onFirstFrame() override;
  void onPhysicsStep() override;

  static void reflect(engine::Reflector<PlayerShootingControls>& r);

 private:
  void beginPower(float lockSeconds, const char* trigger);
  void setPowerLayer(float weight);
  void setMuted(bool muted);
  void footstep(size_t index);
};

}  // namespace ironshift
