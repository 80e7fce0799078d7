/*
 * Moves the croc from the stick, fires its guns and missiles while their buttons are held, and
 * runs its sweep, flame and charge. Each frame handles the firing first, then turning and moving,
 * then the sweep button's recharge. The three attacks start from their own calls, and delayed
 * calls carry them on to DisableEffects, the shared end that hides flame and charge and gives the
 * body collider back. Because that end is shared, whichever attack reaches it first ends the
 * effects of the others too.
 */
#include "player/croc_shooting_controls.h"

#include "animation/animator.h"
#include "core/world.h"
#include "input/input.h"
#include "physics/character_controller.h"
#include "physics/collider.h"
#include "player/recharge_overlay.h"
#include "player/shake_object.h"
#include "ui/button.h"
#include "ui/image.h"

namespace ironshift {

namespace {

void setActive(const engine::Handle<engine::Object>& o, bool on) {
  if (o) o->setActive(on);
}

void shake(engine::World& world, float power, float duration) {
  if (ShakeObject* s = ShakeObject::mainShake(world)) s->ShakeCamera(power, duration);
}

}  // namespace

// Both handles are taken from the croc's own object, replacing whatever the scene data held.
void CrocShootingControls::onFirstFrame() {
  controller = getComponent<engine::CharacterController>();
  anim = getComponent<engine::Animator>();
}

// Finds the first collider that is not the character controller's. The charge switches this one
// off, while the controller must stay on to keep the croc moving.
engine::Collider* CrocShootingControls::bodyCollider() const {
  for (engine::Collider* c : object().getComponents<engine::Collider>())
    if (!c->isCharacter()) return c;
  return nullptr;
}

// Uses the first two muzzles at most. Shots and flashes are checked apart, so a volley without a
// flash template still fires, and only the flashes are given a lifetime here.
void CrocShootingControls::volley(const TemplateRef& shot, const TemplateRef& flash) {
  engine::World& w = world();
  for (size_t i = 0; i < 2 && i < bullets_spawnPoints.size(); ++i) {
    const auto& muzzle = bullets_spawnPoints[i];
    if (muzzle && shot) w.instantiate(*shot, muzzle->transform().position(), muzzle->transform().rotation());
  }
  for (size_t i = 0; i < 2 && i < bullets_spawnPoints.size(); ++i) {
    const auto& muzzle = bullets_spawnPoints[i];
    if (muzzle && flash)
      w.destroy(w.instantiate(*flash, muzzle->transform().position(), muzzle->transform().rotation()), kFlashLifetime);
  }
}

void CrocShootingControls::onFrame() {
  engine::World& w = world();
  const float now = static_cast<float>(w.time().time);
  const float dt = w.time().deltaTime;

  // Each volley stores its time and adds the step, and the next waits for that plus the step
  // again: held guns fire every 0.4 s, held missiles every second.
  if (engine::Input::getButton("FireBullets")) {
    // The shells show for as long as the button is held, not just at the moment of a volley.
    for (const auto& s : bullet_shells) setActive(s, true);
    // With a step of 0.2, a volley at 10.0 stores 10.2, and the next one must wait until the time
    // is past 10.4.
    if (now > nextFireTimeSound + fireRateSound) {
      nextFireTimeSound = now;
      shake(w, 0.1f, 0.25f);
      volley(player_Bullet, bulletEffect);
      nextFireTimeSound += fireRateSound;
    }
  } else {
    for (const auto& s : bullet_shells) setActive(s, false);
  }
  if (engine::Input::getButton("FireMissile") && now > nextFireTime + missileRate) {
    nextFireTime = now;
    shake(w, 0.25f, 0.25f);
    volley(missile, missileEffect);
    nextFireTime += missileRate;
  }

  const float h = engine::Input::getAxis("Horizontal");
  const float v = engine::Input::getAxis("Vertical");
  transform().rotate(glm::vec3(0, 1, 0), h * kTurnRate * dt, engine::Space::Self);
  // The heading comes after the turn above, so the croc moves the way it faces in this same frame.
  // The vector is built anew each time and keeps no falling speed.
  moveDirection = transform().transformDirection(glm::vec3(0, 0, v * speed));
  moveDirection.y -= gravity * dt;
  if (controller) controller->move(moveDirection * dt);
  if (anim) anim->setFloat("Walk", v * speed);
  if (sweeptimer) rechargeSweep();
}

// Locks its button and shows the overlay, the button's second child, which rechargeSweep then
// fills frame by frame. The spawned effect is removed after 4 seconds by itself, apart from
// DisableEffects.
void CrocShootingControls::Sweep() {
  sweeptimer = true;
  if (sweepButton) {
    if (auto* b = sweepButton->getComponent<engine::Button>()) b->interactable = false;
    if (engine::Object* overlay = sweepButton->child(1)) overlay->setActive(true);
  }
  if (anim) anim->setTrigger("Sweep");
  invoke("SweepDamage", 0.5f);
  if (sweep) world().destroy(world().instantiate(*sweep, transform().position(), transform().rotation()), 4.0f);
}

// Reached half a second after Sweep, so DisableEffects runs one second after the press.
void CrocShootingControls::SweepDamage() { invoke("DisableEffects", 0.5f); }

// The timer flag stays set until the overlay reports that it is full, and onFrame keeps calling
// this until then. Without a sweepButton the flag is never cleared here.
void CrocShootingControls::rechargeSweep() {
  if (sweepButton && fillRechargeOverlay(*sweepButton, 1, world().time().deltaTime * kSweepRecharge)) sweeptimer = false;
}

// The flame appears 1.5 seconds after the press, once the clip has had time to start, and goes out
// at 2.75 seconds.
void CrocShootingControls::Flame() {
  if (anim) anim->setTrigger("Flame");
  invoke("FlameDamage", 1.5f);
}

void CrocShootingControls::FlameDamage() {
  setActive(flame, true);
  invoke("DisableEffects", 1.25f);
}

// Nothing is scheduled here: ChargeDamage has to be called from outside this method to show the
// effect and bring on DisableEffects, which turns the collider on again.
void CrocShootingControls::Charge() {
  if (engine::Collider* c = bodyCollider()) c->setEnabled(false);
  if (anim) anim->setTrigger("Charge");
}

void CrocShootingControls::ChargeDamage() {
  setActive(charge, true);
  invoke("DisableEffects", 1.25f);
}

// Can be called when no attack is running: each step just sets the resting state again.
void CrocShootingControls::DisableEffects() {
  setActive(flame, false);
  setActive(charge, false);
  if (engine::Collider* c = bodyCollider()) c->setEnabled(true);
}

void CrocShootingControls::reflect(engine::Reflector<CrocShootingControls>& r) {
  using C = CrocShootingControls;
  r.field("controller", &C::controller)
      .field("anim", &C::anim)
      .field("speed", &C::speed)
      .field("gravity", &C::gravity)
      .field("rotateSpeed", &C::rotateSpeed)
      .field("missileRate", &C::missileRate)
      .field("nextFireTime", &C::nextFireTime)
      .field("nextFireTimeSound", &C::nextFireTimeSound)
      .field("fireRate", &C::fireRate)
      .field("fireRateSound", &C::fireRateSound)
      .field("flame", &C::flame)
      .field("charge", &C::charge)
      .field("sweep", &C::sweep)
      .field("player_Bullet", &C::player_Bullet)
      .field("bulletEffect", &C::bulletEffect)
      .field("missile", &C::missile)
      .field("missileEffect", &C::missileEffect)
      .field("bullet_shells", &C::bullet_shells)
      .field("transformAnim", &C::transformAnim)
      .field("robotPlayer", &C::robotPlayer)
      .field("bullets_spawnPoints", &C::bullets_spawnPoints)
      .field("moveDirection", &C::moveDirection)
      .field("sweeptimer", &C::sweeptimer)
      .field("sweepButton", &C::sweepButton);
  // SweepDamage, FlameDamage and DisableEffects are also called by name through invoke, so the
  // spellings must stay the same in both places.
  r.op("Sweep", &C::Sweep)
      .op("Flame", &C::Flame)
      .op("Charge", &C::Charge)
      .op("SweepDamage", &C::SweepDamage)
      .op("FlameDamage", &C::FlameDamage)
      .op("ChargeDamage", &C::ChargeDamage)
      .op("DisableEffects", &C::DisableEffects);
}

}  // namespace ironshift
