/*
 * Moves one beast from the stick and turns button presses for two beasts into animator triggers,
 * sounds, effects and strike colliders. Many actions come in pairs: one call starts the action and
 * another ends it, arriving as a clip event or through invoke after a delay. In the panther the
 * handlers set isPunching, isJumping and runattack, and onFrame reads them to hold the body, carry
 * a leap or drive a lunge. The tiger has no per-frame code: an attack raises an animator layer,
 * shows its effects and locks the buttons, and its delayed calls undo all of that.
 */
#include "player/beast_controllers.h"

#include "animation/animator.h"
#include "audio/audio_clip.h"
#include "audio/audio_source.h"
#include "core/world.h"
#include "input/input.h"
#include "log/log.h"
#include "physics/character_controller.h"
#include "ui/button.h"
#include "ui/image.h"

namespace ironshift {

namespace {

void setActive(const ObjectRef& o, bool on) {
  if (o) o->setActive(on);
}

void setActiveAll(const std::vector<ObjectRef>& list, bool on) {
  for (const auto& o : list) setActive(o, on);
}

void playOnce(engine::AudioSource* source, const ClipRef& clip) {
  if (source && clip) source->PlayOneShot(clip);
}

}  // namespace

// --- PantherController: movement ---

void PantherController::onFirstFrame() {
  // The strike colliders start off, whatever the scene saved, so that they can hit only between
  // their On and Off hooks.
  setActive(punchcollider, false);
  setActive(AttackpawCollider, false);
  setActive(Jumpattackcollider, false);
  if (runslider) runslider->fillAmount = 1.0f;
}

void PantherController::onFrame() {
  if (isPunching) return;  // a paw strike holds the body still, gravity included
  const float dt = world().time().deltaTime;
  const float h = engine::Input::getAxis("Horizontal");
  const float v = engine::Input::getAxis("Vertical");
  engine::Transform& t = transform();
  // The leap shifts the transform itself, on top of the controller's move below, so the stick
  // still steers and drives the beast in the air.
  if (isJumping) t.translate(glm::vec3(0, 0, kLeapSpeed * dt), engine::Space::Self);
  if (runattack) {
    // A lunge takes the place of the stick for this frame: the beast neither turns nor listens to
    // the vertical axis.
    moveDirection = {0, 0, kLungeSpeed};
    if (anim) anim->setFloat("Walk", 3);
  } else {
    t.rotate(glm::vec3(0, 1, 0), h * kTurnRate * dt, engine::Space::Self);
    // The factor was chosen at the end of the previous frame. With the stick full forward it is
    // 10, so z is 10; with h at 0.5 as well z falls to 1, and with h at -0.5 to 3. Pulling back at
    // full gives -2.
    float z = v * speed;
    // Turning hard while pushing on slows the beast, more to the right than to the left.
    if (h > 0.4f && v > 0.6f)
      z = v;
    else if (h < -0.4f && v > 0.6f)
      z = 3 * v;
    moveDirection = {0, 0, z};
  }
  // The vector was built in the beast's own axes; it has to be in world axes before gravity is
  // taken from y, or a tilted beast would be pulled along its own down axis.
  moveDirection = t.transformDirection(moveDirection);
  moveDirection.y -= gravity * dt;
  if (controller) controller->move(moveDirection * dt);
  // The factor for the next frame: a beast pushed on runs, one held back creeps.
  if (v > 0) {
    speed = 10;
  } else {
    setActive(panthershield, false);
    speed = 2;
    runspeed = false;
  }
  // Skipped during a lunge, since the stick's value would overwrite the 3 set above.
  if (!runattack && anim) {
    anim->setFloat("Walk", v);
    anim->setFloat("Turn", h);
  }
  // moveDirection is built anew each frame and keeps no falling speed, so this fixed drop brings
  // the beast down. A leap is left out, or the drop would pull it to the ground at once.
  if (controller && !controller->isGrounded() && !isJumping) controller->move({0, -kAirDrop, 0});
  // Written last, so the key wins over both the stick's value and the lunge's.
  if (anim && engine::Input::getKey("L")) anim->setFloat("Walk", 2);
  // The step is per frame and not scaled by time: an empty gauge needs about 5000 frames to fill.
  if (!runspeed && runslider && runslider->fillAmount <= 1.0f) runslider->fillAmount = runslider->fillAmount + kGaugeRefill;
}

// --- PantherController: strikes ---

void PantherController::RightPunch() {
  // From here onFrame returns at once. In this class only StopEffect clears the flag, and RightPaw
  // or LeftPaw schedules it, so the strike's clip must call one of them or the beast stays held.
  isPunching = true;
  if (anim) anim->setTrigger("Right");
}

void PantherController::LeftPunch() {
  isPunching = true;
  if (anim) anim->setTrigger("Left");
}

// The hold ends half a second after this event, not after the button press.
void PantherController::RightPaw() { invoke("StopEffect", 0.5f); }

void PantherController::LeftPaw() {
  engine::log::info("Left Paw");
  invoke("StopEffect", 0.5f);
}

void PantherController::StopEffect() { isPunching = false; }

void PantherController::Attackpaw() {
  if (anim) anim->setTrigger("Attackpaw");
}

void PantherController::Attack() {
  if (anim) anim->setTrigger("Attackk");
}

// Starts the leap directly as well as the clip, so the body moves at once without waiting for a
// clip event.
void PantherController::Jump() {
  if (anim) anim->setTrigger("Jump");
  AttackForward();
}

void PantherController::AttackForward() {
  // Footsteps leave this same source at pitch 2, so the pitch is put back before the leap's sound.
  if (myAudio) myAudio->pitch = 1;
  playOnce(myAudio.get(), jumpAud);
  isJumping = true;
  // One second at kLeapSpeed carries the beast about 10 units forward.
  invoke("StopMoving", 1.0f);
}

void PantherController::StopMoving() { isJumping = false; }

// The lunge lasts 0.2 seconds at kLungeSpeed, about 24 units. The delay runs on even while a paw
// strike holds the body, so a lunge begun then loses that part of its distance.
void PantherController::DogAttack() {
  runattack = true;
  invoke("ReverseDogAttack", 0.2f);
}

void PantherController::ReverseDogAttack() { runattack = false; }

// A volley goes out for true and false alike; the value is only kept in isFire.
void PantherController::FireBullet(bool val) {
  isFire = val;
  Firing();
}

// Only the first two spawn points fire. A shorter list or an empty handle just gives fewer shots.
void PantherController::Firing() {
  if (!player_Bullet) return;
  for (size_t i = 0; i < 2 && i < bullets_spawnPoints.size(); ++i)
    if (const auto& muzzle = bullets_spawnPoints[i])
      world().instantiate(*player_Bullet, muzzle->transform().position(), muzzle->transform().rotation());
}

// The steps use the order of footAudio: 0 front right, 1 front left, 2 back right, 3 back left. A
// list that is too short leaves that foot silent.
void PantherController::footstep(size_t index) {
  if (!myAudio) return;
  myAudio->pitch = 2;
  if (index < footAudio.size()) playOnce(myAudio.get(), footAudio[index]);
}

void PantherController::FR() { footstep(0); }
void PantherController::FL() { footstep(1); }
void PantherController::BR() { footstep(2); }
void PantherController::BL() { footstep(3); }

void PantherController::strikeSound(const ClipRef& clip) {
  if (myAudio) myAudio->volume = 0.3f;
  playOnce(getComponent<engine::AudioSource>(), clip);
}

// The collider and its effects stay on until OffAttackpaw, which is not scheduled here, so the
// clip has to call both.
void PantherController::OnAttackpaw() {
  setActive(AttackpawCollider, true);
  strikeSound(punch);
  strikeSound(punchblade);
  setActiveAll(attackpawEffect, true);
}

void PantherController::OffAttackpaw() {
  setActive(AttackpawCollider, false);
  setActiveAll(attackpawEffect, false);
}

void PantherController::OnBoxCollider() {
  setActive(punchcollider, true);
  strikeSound(footattack);
  setActiveAll(frontlegtrialeffect, true);
}

// The trail gives way to a second effect as the strike ends, and frontleg hides that one half a
// second later.
void PantherController::OffBoxCollider() {
  setActive(punchcollider, false);
  setActiveAll(frontlegtrialeffect, false);
  setActive(frontlegEffect, true);
  invoke("frontleg", 0.5f);
}

void PantherController::frontleg() { setActive(frontlegEffect, false); }

// The jump button is locked for as long as the collider is on, so a second leap cannot be pressed
// before OffJumpCollider frees it.
void PantherController::OnJumpCollider() {
  if (jumpSprite) jumpSprite->interactable = false;
  setActive(Jumpattackcollider, true);
  if (myAudio) myAudio->volume = 0.3f;
  setActiveAll(jumpEffect, true);
}

void PantherController::OffJumpCollider() {
  setActive(Jumpattackcollider, false);
  if (jumpSprite) jumpSprite->interactable = true;
  setActiveAll(jumpEffect, false);
}

void PantherController::reflect(engine::Reflector<PantherController>& r) {
  using P = PantherController;
  r.field("controller", &P::controller)
      .field("anim", &P::anim)
      .field("speed", &P::speed)
      .field("gravity", &P::gravity)
      .field("player_Bullet", &P::player_Bullet)
      .field("player_Bullet1", &P::player_Bullet1)
      .field("bulletEffect", &P::bulletEffect)
      .field("bullets_spawnPoints", &P::bullets_spawnPoints)
      .field("myAudio", &P::myAudio)
      .field("jumpAud", &P::jumpAud)
      .field("footAudio", &P::footAudio)
      .field("jumpSprite", &P::jumpSprite)
      .field("punchcollider", &P::punchcollider)
      .field("AttackpawCollider", &P::AttackpawCollider)
      .field("Jumpattackcollider", &P::Jumpattackcollider)
      .field("punch", &P::punch)
      .field("punchblade", &P::punchblade)
      .field("footattack", &P::footattack)
      .field("panthershield", &P::panthershield)
      .field("runslider", &P::runslider)
      .field("attackpawEffect", &P::attackpawEffect)
      .field("jumpEffect", &P::jumpEffect)
      .field("frontlegtrialeffect", &P::frontlegtrialeffect)
      .field("frontlegEffect", &P::frontlegEffect)
      .field("moveDirection", &P::moveDirection)
      .field("isPunching", &P::isPunching)
      .field("isJumping", &P::isJumping)
      .field("Dash", &P::Dash)
      .field("runattack", &P::runattack)
      .field("isFire", &P::isFire)
      .field("runspeed", &P::runspeed);
  // The names passed to invoke above are all among these; a hook renamed here must be renamed in
  // its invoke call too.
  r.op("RightPunch", &P::RightPunch)
      .op("LeftPunch", &P::LeftPunch)
      .op("Attackpaw", &P::Attackpaw)
      .op("Attack", &P::Attack)
      .op("Jump", &P::Jump)
      .op("DogAttack", &P::DogAttack)
      .op("FireBullet", &P::FireBullet)
      .op("CheetaBoost", &P::CheetaBoost)
      .op("RightPaw", &P::RightPaw)
      .op("LeftPaw", &P::LeftPaw)
      .op("StopEffect", &P::StopEffect)
      .op("AttackForward", &P::AttackForward)
      .op("StopMoving", &P::StopMoving)
      .op("ReverseDogAttack", &P::ReverseDogAttack)
      .op("FR", &P::FR)
      .op("FL", &P::FL)
      .op("BR", &P::BR)
      .op("BL", &P::BL)
      .op("OnAttackpaw", &P::OnAttackpaw)
      .op("OffAttackpaw", &P::OffAttackpaw)
      .op("OnBoxCollider", &P::OnBoxCollider)
      .op("OffBoxCollider", &P::OffBoxCollider)
      .op("frontleg", &P::frontleg)
      .op("OnJumpCollider", &P::OnJumpCollider)
      .op("OffJumpCollider", &P::OffJumpCollider)
      .op("Firing", &P::Firing);
}

// --- TigerController ---

void TigerController::setAttackLayer(float weight) {
  if (anim) anim->setLayerWeight(kAttackLayer, weight);
}

// An animator without a layer 1 gives 0, the same answer as having no animator, so the index is
// not read past the end.
float TigerController::AttackLayerWeight() const {
  return anim && anim->layerCount() > kAttackLayer ? anim->layerWeight(kAttackLayer) : 0.0f;
}

void TigerController::setButtons(bool interactable) {
  for (const auto& b : attackbtn)
    if (b) b->interactable = interactable;
}

// Locks every attack button and schedules the unlocking. Callers pass a time a little longer than
// the attack, so that its delayed calls have run before another can start.
void TigerController::OnBtnInteractible(float time) {
  invoke("OffBtnInteractible", time);
  setButtons(false);
}

void TigerController::OffBtnInteractible() { setButtons(true); }

// The claw's timeline: collider and particles at once, attack effect at 1.0 second, all three off
// and the layer back to 0 at 2.2, buttons open at 2.3. Were the buttons open sooner, this attack's
// AttackFalse could switch off the collider of the next one.
void TigerController::Attack_1() {
  setAttackLayer(1);
  if (anim) anim->setTrigger("attack1");
  setActive(punchcollider, true);
  invoke("AttackFalse", 2.2f);
  invoke("AttackTrue", 1.0f);
  setActive(particleffect, true);
  if (punchattack) playOnce(punchattack->getComponent<engine::AudioSource>(), punchattacksound);
  invoke("StopLayerWeight", 2.2f);
  OnBtnInteractible(2.3f);
}

// The roar turns on no collider. Its particles and layer end at 2.5 seconds and the buttons open
// at 3.0; the sound comes separately, through RoarSound or DragonRoar.
void TigerController::Attack_2_roar() {
  setAttackLayer(1);
  if (anim) anim->setTrigger("attack2");
  invoke("StopLayerWeight", 2.5f);
  setActive(particleffect, true);
  invoke("falseparticle", 2.5f);
  OnBtnInteractible(3.0f);
}

void TigerController::AttackTrue() { setActive(attackeffect, true); }

void TigerController::AttackFalse() {
  setActive(punchcollider, false);
  setActive(attackeffect, false);
  setActive(particleffect, false);
}

void TigerController::falseparticle() { setActive(particleffect, false); }
void TigerController::StopLayerWeight() { setAttackLayer(0); }
void TigerController::RoarSound() { playOnce(roaraudiosource.get(), roarsound); }

// Unlike RoarSound it also shows the roar effect, for 1.5 seconds.
void TigerController::DragonRoar() {
  if (roaraudiosource) playOnce(roaraudiosource->getComponent<engine::AudioSource>(), roarsound);
  setActive(roareffect, true);
  invoke("roarfalse", 1.5f);
}

void TigerController::roarfalse() { setActive(roareffect, false); }

void TigerController::FR() {
  if (!footAudio.empty()) playOnce(myAudio.get(), footAudio[0]);
}

void TigerController::FL() {
  if (footAudio.size() > 1) playOnce(myAudio.get(), footAudio[1]);
}

void TigerController::reflect(engine::Reflector<TigerController>& r) {
  using T = TigerController;
  r.field("anim", &T::anim)
      .field("myAudio", &T::myAudio)
      .field("footAudio", &T::footAudio)
      .field("punchcollider", &T::punchcollider)
      .field("roareffect", &T::roareffect)
      .field("attackeffect", &T::attackeffect)
      .field("particleffect", &T::particleffect)
      .field("attackbtn", &T::attackbtn)
      .field("punchattack", &T::punchattack)
      .field("roaraudiosource", &T::roaraudiosource)
      .field("punchattacksound", &T::punchattacksound)
      .field("roarsound", &T::roarsound);
  r.op("Attack_1", &T::Attack_1)
      .op("Attack_2_roar", &T::Attack_2_roar)
      .op("AttackTrue", &T::AttackTrue)
      .op("AttackFalse", &T::AttackFalse)
      .op("falseparticle", &T::falseparticle)
      .op("StopLayerWeight", &T::StopLayerWeight)
      .op("OnBtnInteractible", &T::OnBtnInteractible)
      .op("OffBtnInteractible", &T::OffBtnInteractible)
      .op("RoarSound", &T::RoarSound)
      .op("DragonRoar", &T::DragonRoar)
      .op("roarfalse", &T::roarfalse)
      .op("FR", &T::FR)
      .op("FL", &T::FL)
      .op("AttackLayerWeight", &T::AttackLayerWeight);
}

}  // namespace ironshift
