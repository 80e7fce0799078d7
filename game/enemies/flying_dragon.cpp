/*
 * Chases the player's form with a navigation agent, attacks it inside a trigger zone, and turns a
 * killed dragon into a falling body. Entering the zone switches the agent off and the missileai
 * object on, and leaving reverses both; NotFoundPlayer records which state holds. Damage arrives
 * through ApplyDamage and ends in a death that runs once and schedules the removal. The fireball
 * component starts and stops with its own enable and disable callbacks, pacing itself by the
 * stored time of its latest shot.
 */
#include "enemies/flying_dragon.h"

#include <algorithm>

#include "animation/animator.h"
#include "audio/audio_source.h"
#include "core/world.h"
#include "enemies/aim_point.h"
#include "level/game_manager.h"
#include "level/level_triggers.h"
#include "level/ui_manager.h"
#include "navigation/nav_mesh_agent.h"
#include "physics/collider.h"
#include "physics/rigid_body.h"
#include "ui/image.h"

namespace ironshift {

// --- DragonArtificialIntelligence ---

void DragonArtificialIntelligence::onFirstFrame() {
  animator_ = getComponent<engine::Animator>();
  // Replaces any Navigator set beforehand. Without an agent the dragon does not chase, but its
  // zone still works.
  Navigator = getComponent<engine::NavMeshAgent>();
}

void DragonArtificialIntelligence::onFrame() {
  if (!NotFoundPlayer || !Navigator || !Navigator->isOnNavMesh()) return;
  GameManager* gm = GameManager::instance.get();
  if (engine::Object* form = gm ? gm->activePlayer.get() : nullptr)
    Navigator->setDestination(form->transform().position());
}

void DragonArtificialIntelligence::onTriggerEnter(engine::Collider& other) {
  if (!other.object().compareTag("Player")) return;
  // With the agent off, onTriggerStay can turn the dragon without the agent steering against it.
  if (Navigator) Navigator->setEnabled(false);
  NotFoundPlayer = false;
  if (missileai) missileai->setActive(true);
}

void DragonArtificialIntelligence::onTriggerStay(engine::Collider& other) {
  if (other.object().compareTag("Player")) transform().lookAt(other.object().transform().position());
}

void DragonArtificialIntelligence::onTriggerExit(engine::Collider& other) {
  if (!other.object().compareTag("Player")) return;
  if (Navigator) Navigator->setEnabled(true);
  NotFoundPlayer = true;
  if (missileai) missileai->setActive(false);
}

void DragonArtificialIntelligence::Dragonwingsup() {
  if (flyingsound && wingsup) flyingsound->PlayOneShot(wingsup);
}

void DragonArtificialIntelligence::reflect(engine::Reflector<DragonArtificialIntelligence>& r) {
  r.field("Navigator", &DragonArtificialIntelligence::Navigator)
      .field("NotFoundPlayer", &DragonArtificialIntelligence::NotFoundPlayer)
      .field("missileai", &DragonArtificialIntelligence::missileai)
      .field("flyingsound", &DragonArtificialIntelligence::flyingsound)
      .field("wingsup", &DragonArtificialIntelligence::wingsup);
  r.op("Dragonwingsup", &DragonArtificialIntelligence::Dragonwingsup);
}

// --- DamageManager_Dragon ---

void DamageManager_Dragon::onFrame() {
  // The bar is scaled to kFullBar, not to the starting health: 250 shows as half. A different
  // starting health needs kFullBar changed with it.
  if (healthbar) healthbar->fillAmount = health / kFullBar;
  // Finishing the level removes the dragon without going through die, so no reward is paid.
  if (UIManager* ui = UIManager::instance.get(); ui && ui->iscomplete) world().destroy(object());
}

void DamageManager_Dragon::ApplyDamage(int damage, engine::Handle<engine::Object> /*owner*/) {
  health -= static_cast<float>(damage);
  if (health <= 0) die();
}

void DamageManager_Dragon::die() {
  if (isDead) return;
  if (LevelTriggers* triggers = LevelTriggers::Instance.get()) triggers->playsound();
  if (UIManager* ui = UIManager::instance.get()) ui->AddToReward(rewardpoint);
  if (dragonartificial) {
    // missileai is an object of its own, so disabling the brain alone would leave it active.
    if (dragonartificial->missileai) dragonartificial->missileai->setActive(false);
    dragonartificial->setEnabled(false);
    // Its agent would hold it in the air.
    if (dragonartificial->Navigator) dragonartificial->Navigator->setEnabled(false);
  }
  if (healthCanvas) healthCanvas->setActive(false);
  // It falls: the body that carried it in flight (if any) takes gravity, else a new one does.
  auto* body = getComponent<engine::RigidBody>();
  if (!body) body = &object().addComponent<engine::RigidBody>();
  // A kinematic body ignores gravity, so both flags are needed for the fall.
  body->isKinematic = false;
  body->useGravity = true;
  body->mass = kFallingMass;
  if (dragonanimator) dragonanimator->setTrigger("Death");
  isDead = true;
  // The delay leaves the fall and the death animation time to show; isDead keeps later hits from
  // scheduling it again.
  invoke("DestroyDragon", kRemoveDelay);
}

void DamageManager_Dragon::DestroyDragon() { world().destroy(object()); }

void DamageManager_Dragon::reflect(engine::Reflector<DamageManager_Dragon>& r) {
  r.field("dragonartificial", &DamageManager_Dragon::dragonartificial)
      .field("health", &DamageManager_Dragon::health)
      .field("healthbar", &DamageManager_Dragon::healthbar)
      .field("healthCanvas", &DamageManager_Dragon::healthCanvas)
      .field("dragonanimator", &DamageManager_Dragon::dragonanimator)
      .field("rewardpoint", &DamageManager_Dragon::rewardpoint)
      .field("isDead", &DamageManager_Dragon::isDead);
  r.op("ApplyDamage", &DamageManager_Dragon::ApplyDamage).op("DestroyDragon", &DamageManager_Dragon::DestroyDragon);
}

// --- DragonBreath ---

void DragonBreath::onEnable() {
  const float now = static_cast<float>(world().time().time);
  // Waits out the rest of the interval. With interval 2 and the last breath at 10, enabling at 11
  // waits 1 s and enabling at 15 waits none.
  invokeRepeating("Breathe", std::max(0.0f, lastBreath + interval - now), interval);
}

// Without this, enabling again would add a second repeating call beside the first.
void DragonBreath::onDisable() { cancelInvoke("Breathe"); }

void DragonBreath::Breathe() {
  GameManager* gm = GameManager::instance.get();
  engine::Object* form = gm ? gm->activePlayer.get() : nullptr;
  // Returns before lastBreath is updated, so a skipped breath does not delay the next.
  if (!fireball || !form || !object().activeInHierarchy()) return;
  // Turns first, because the fireball takes this object's rotation as its direction.
  transform().lookAt(aimPointOf(*form)->transform().position());
  world().instantiate(*fireball, transform().position(), transform().rotation());
  lastBreath = static_cast<float>(world().time().time);
}

}  // namespace ironshift
