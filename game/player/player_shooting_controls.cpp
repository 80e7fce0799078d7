/*
 * Drives the robot's powers and poses through one animator layer and a set of timed resets. Most
 * powers go through beginPower, which starts the button lock, mutes the footsteps, raises the
 * layer and fires a trigger; a delayed call then lowers the layer shortly before the lock ends.
 * Clip events do the rest in step with the animation: hit volumes, the laser beam, sounds and the
 * stomp's blast. The stomp flag links StompAnim to the physics step, which refills the button's
 * overlay until it is full and also watches for the player's death.
 */
#include "player/player_shooting_controls.h"

#include "animation/animator.h"
#include "audio/audio_clip.h"
#include "audio/audio_source.h"
#include "core/world.h"
#include "enemies/enemy_robot.h"
#include "level/game_manager.h"
#include "physics/collider.h"
#include "physics/physics_world.h"
#include "player/melee_hits.h"
#include "player/recharge_overlay.h"
#include "player/shake_object.h"
#include "ui/button.h"
#include "ui/image.h"

namespace ironshift {

namespace {

// An empty handle is skipped, so scene fields may be left unassigned.
void setActive(const engine::Handle<engine::Object>& o, bool on) {
  if (o) o->setActive(on);
}

void play(const engine::Handle<engine::AudioSource>& s) {
  if (s) s->Play();
}

// The recharge fills 0.5 × 0.5 of the overlay per second: empty to full in 4 s.
constexpr float kRechargeRate = 0.5f * 0.5f;

}  // namespace

// --- Powers and poses ---

void PlayerShootingControls::setPowerLayer(float weight) {
  if (anim) anim->setLayerWeight(kPowerLayer, weight);
}

// Reaches only myAudio, the source footstep plays through; the power sounds go through handles of
// their own.
void PlayerShootingControls::setMuted(bool muted) {
  if (myAudio) myAudio->mute = muted;
}

// The mute set here is lifted by PowerLock when its wait ends. Callers schedule the layer reset
// themselves and keep it shorter than lockSeconds, so the layer is down before the buttons come
// back.
void PlayerShootingControls::beginPower(float lockSeconds, const char* trigger) {
  startRoutine(PowerLock(lockSeconds));
  setMuted(true);
  setPowerLayer(1);
  if (anim) anim->setTrigger(trigger);
}

void PlayerShootingControls::StompAnim() {
  beginPower(3.3f, "Stomp");
  // From here on onPhysicsStep calls FillTimer, until the overlay reports that it is full.
  stomp = true;
  if (stompButton) setActive(stompButton->child(0), true);
  // 0.1 s before the 3.3 s lock ends.
  invoke("SetLayerWeight", 3.2f);
}

void PlayerShootingControls::KickAnim() {
  beginPower(1.3f, "Hurricane");
  KickEffect();
  invoke("SetLayerWeight", 1.2f);
}

void PlayerShootingControls::flyingpunchAnim() {
  beginPower(1.3f, "chrpunch");
  invoke("SetLayerWeight", 1.2f);
}

// The beam itself is not switched on here; ActivateLaserBeam and DeactivateLaserBeam do that.
void PlayerShootingControls::LaserAnim() {
  beginPower(2.8f, "Laser");
  invoke("SetLayerWeight", 2.6f);
}

void PlayerShootingControls::JumpForwardEffect() {
  // No lock and the footsteps go on: the jump is movement, not a power.
  setPowerLayer(1);
  if (anim) anim->setTrigger("jumpforward");
  invoke("SetLayerWeight", 3.5f);
}

// A bool stays set in the animator, unlike a trigger; after 2.5 s it is the layer weight that
// hides the pose.
void PlayerShootingControls::Victoryanimation() {
  setPowerLayer(1);
  if (anim) anim->setBool("victory", true);
  invoke("SetLayerWeight", 2.5f);
}

void PlayerShootingControls::healthgainanimation() {
  setPowerLayer(1);
  if (anim) anim->setBool("health", true);
  invoke("SetLayerWeight", 2.5f);
}

// Without an animator this gives 0, the same as a lowered layer.
float PlayerShootingControls::PowerLayerWeight() const { return anim ? anim->layerWeight(kPowerLayer) : 0.0f; }

// Takes no weight, since invoke reaches it by name alone: it can only lower the layer.
void PlayerShootingControls::SetLayerWeight() { setPowerLayer(0); }
void PlayerShootingControls::StopStomp() { setPowerLayer(0); }

void PlayerShootingControls::StopKick() {
  setPowerLayer(0);
  setMuted(false);
}

// Makes no effect of its own; it only schedules StopKick, which lowers the layer and lifts the
// mute.
void PlayerShootingControls::KickEffect() { invoke("StopKick", 1.5f); }

// Both flags go off: the image no longer catches the pointer, and the button would not react if it
// did.
engine::Routine PlayerShootingControls::PowerLock(float time) {
  for (const auto& img : btnPowers) {
    if (!img) continue;
    img->raycastTarget = false;
    if (auto* button = img->object().getComponent<engine::Button>()) button->interactable = false;
  }
  co_await engine::wait::seconds(time);
  setMuted(false);
  // The handles are tested again, since a button may have gone during the wait.
  for (const auto& img : btnPowers) {
    if (!img) continue;
    img->raycastTarget = true;
    if (auto* button = img->object().getComponent<engine::Button>()) button->interactable = true;
  }
}

// --- Stomp blast and recharge ---

void PlayerShootingControls::StompDamage() {
  engine::World& w = world();
  // Relies on the order of the robot's children: the fourth one marks the foot. Without it the
  // robot's own position serves. Only x and z are used, as the height is fixed.
  const engine::Object* foot = object().child(3);
  const glm::vec3 base = foot ? foot->transform().position() : transform().position();
  if (stomp_effect) {
    engine::Object& shock = w.instantiate(*stomp_effect, {base.x, kStompEffectHeight, base.z},
                                          engine::eulerToQuat({90, 0, 0}));
    w.destroy(shock, 1.5f);
  }
  invoke("StopStomp", 1.0f);
  std::vector<engine::Collider*> found;
  // The blast is centred on the robot, not on the foot. With no physics world the list stays
  // empty, but the effect and the shake still happen.
  if (auto* physics = w.system<engine::PhysicsWorld>()) found = physics->overlapSphere(transform().position(), kStompRadius);
  if (ShakeObject* shake = ShakeObject::mainShake(w)) shake->ShakeCamera(0.5f, 0.3f);
  // Handles, since a kill destroys only at the end of the frame but may detach objects.
  std::vector<engine::Handle<engine::Collider>> hits(found.begin(), found.end());
  for (const auto& h : hits) {
    engine::Collider* c = h.get();
    // An earlier hit in this loop may have removed this collider.
    if (!c) continue;
    engine::Object& o = c->object();
    if (o.compareTag("Enemy")) {
      if (auto* robot = o.getComponent<EnemyFireGroundedRobot>()) robot->ReduceEnemyHealth(kStompDamage);
    }
    hitTrafficCar(o, kTrafficWreckDamage);
  }
}

void PlayerShootingControls::FillTimer() {
  // A step of 0.02 s hands over 0.005, so 200 steps fill the overlay. The true result on
  // completion clears stomp and ends the calls.
  if (stompButton && fillRechargeOverlay(*stompButton, 0, world().time().deltaTime * kRechargeRate)) stomp = false;
}

// The hit volumes must start off, whatever the scene holds, or they could strike before a clip
// event turns them on.
void PlayerShootingControls::onFirstFrame() {
  setActive(characterpunch, false);
  setActive(kickCollider, false);
}

void PlayerShootingControls::onPhysicsStep() {
  if (stomp) FillTimer();
  GameManager* gm = GameManager::instance.get();
  // The wreck takes the robot's pose, then the robot is switched off, which also keeps later steps
  // from making another wreck. Without a GameManager there is no health to read and the robot
  // stays.
  if (gm && gm->playerHealth <= 0) {
    if (deadPlayer) world().instantiate(*deadPlayer, transform().position(), transform().rotation());
    object().setActive(false);
  }
}

// --- Clip events ---

void PlayerShootingControls::OnJumpCollider() { setActive(characterpunch, true); }
// The jump hooks switch characterpunch; there is no separate object for the jump.
void PlayerShootingControls::OffJumpCollider() { setActive(characterpunch, false); }
void PlayerShootingControls::OnkickCollider() { setActive(kickCollider, true); }
void PlayerShootingControls::OffkickCollider() { setActive(kickCollider, false); }
void PlayerShootingControls::ActivateLaserBeam() { setActive(_lasebeam, true); }
void PlayerShootingControls::DeactivateLaserBeam() { setActive(_lasebeam, false); }

// Index 0 is the right foot and 1 the left. A short list or an empty slot just gives a silent
// step. PlayOneShot lets a step overlap the one before it.
void PlayerShootingControls::footstep(size_t index) {
  if (myAudio && index < footAudio.size() && footAudio[index]) myAudio->PlayOneShot(footAudio[index]);
}

void PlayerShootingControls::RightFoot() { footstep(0); }
void PlayerShootingControls::LeftFoot() { footstep(1); }
// The sound follows the clip event by 0.7 s; playstomp does the playing.
void PlayerShootingControls::PlayNewStompAudio() { invoke("playstomp", 0.7f); }
void PlayerShootingControls::playstomp() { play(stompNewAudio); }
void PlayerShootingControls::PlayKickAudio() { play(KickNewAudio); }
void PlayerShootingControls::PlayPunchAudio() { invoke("PlayPunch", 0.5f); }
void PlayerShootingControls::PlayPunch() { play(PunchClip); }

// Clears the "Punch" bool, which is not the "chrpunch" trigger that flyingpunchAnim fires.
void PlayerShootingControls::falsepunchanim() {
  if (anim) anim->setBool("Punch", false);
}

// Mutes are not counted: a single UnMute also ends one that a power set.
void PlayerShootingControls::MuteAudio() { setMuted(true); }
void PlayerShootingControls::UnMute() { setMuted(false); }

void PlayerShootingControls::reflect(engine::Reflector<PlayerShootingControls>& r) {
  using P = PlayerShootingControls;
  r.field("deadPlayer", &P::deadPlayer)
      .field("anim", &P::anim)
      .field("stomp_effect", &P::stomp_effect)
      .field("stompButton", &P::stompButton)
      .field("myAudio", &P::myAudio)
      .field("footAudio", &P::footAudio)
      .field("btnPowers", &P::btnPowers)
      .field("stompNewAudio", &P::stompNewAudio)
      .field("KickNewAudio", &P::KickNewAudio)
      .field("PunchClip", &P::PunchClip)
      .field("characterpunch", &P::characterpunch)
      .field("kickCollider", &P::kickCollider)
      .field("stomp", &P::stomp)
      .field("_lasebeam", &P::_lasebeam);
  // These strings are the names used by invoke in this class, so they must change together. The
  // hooks with empty bodies are registered too, so their names still resolve.
  r.op("StompAnim", &P::StompAnim)
      .op("KickAnim", &P::KickAnim)
      .op("flyingpunchAnim", &P::flyingpunchAnim)
      .op("JumpForwardEffect", &P::JumpForwardEffect)
      .op("LaserAnim", &P::LaserAnim)
      .op("Victoryanimation", &P::Victoryanimation)
      .op("healthgainanimation", &P::healthgainanimation)
      .op("SetLayerWeight", &P::SetLayerWeight)
      .op("StopStomp", &P::StopStomp)
      .op("StopKick", &P::StopKick)
      .op("KickEffect", &P::KickEffect)
      .op("StompDamage", &P::StompDamage)
      .op("OnJumpCollider", &P::OnJumpCollider)
      .op("OffJumpCollider", &P::OffJumpCollider)
      .op("OnkickCollider", &P::OnkickCollider)
      .op("OffkickCollider", &P::OffkickCollider)
      .op("ActivateLaserBeam", &P::ActivateLaserBeam)
      .op("DeactivateLaserBeam", &P::DeactivateLaserBeam)
      .op("RightFoot", &P::RightFoot)
      .op("LeftFoot", &P::LeftFoot)
      .op("PlayNewStompAudio", &P::PlayNewStompAudio)
      .op("playstomp", &P::playstomp)
      .op("PlayKickAudio", &P::PlayKickAudio)
      .op("PlayPunchAudio", &P::PlayPunchAudio)
      .op("PlayPunch", &P::PlayPunch)
      .op("PlayNewCrouchAudio", &P::PlayNewCrouchAudio)
      .op("falsepunchanim", &P::falsepunchanim)
      .op("MuteAudio", &P::MuteAudio)
      .op("UnMute", &P::UnMute)
      .op("StopBazForEffect", &P::StopBazForEffect)
      .op("KickCollider", &P::KickCollider)
      .op("ActivateCharacterEffect", &P::ActivateCharacterEffect)
      .op("ActivateCharacterEffect2", &P::ActivateCharacterEffect2)
      .op("PowerLayerWeight", &P::PowerLayerWeight);
}

}  // namespace ironshift
