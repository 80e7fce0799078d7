/*
 * Drives the zombies, their blows and the spawner that makes them. A zombie chases the active
 * player form over the navigation mesh, stops to attack on contact and resumes when contact ends;
 * health loss leads to a hit reaction or to death and delayed removal. ZombieCombat consults the
 * shared ZombieAI handle before it hurts the player. The spawner runs a timed coroutine, while its
 * frame update supplies the wait and the kind limit that the coroutine reads.
 */
#include "enemies/zombies.h"

#include <glm/geometric.hpp>

#include "animation/animator.h"
#include "core/world.h"
#include "level/game_manager.h"
#include "level/ui_manager.h"
#include "minimap/minimap_marker.h"
#include "navigation/nav_mesh_agent.h"
#include "physics/collider.h"

namespace ironshift {

engine::Handle<ZombieAI> ZombieAI::instance;
engine::Handle<Zombie_Respawn> Zombie_Respawn::instance;

// --- ZombieAI ---

void ZombieAI::onFirstFrame() {
  agent = getComponent<engine::NavMeshAgent>();
  anim = getComponent<engine::Animator>();
  // Every zombie that starts takes this handle over, so it refers to the latest one; ZombieCombat
  // reads it.
  instance = this;
}

void ZombieAI::onFrame() {
  GameManager* gm = GameManager::instance.get();
  target = gm ? gm->activePlayer : engine::Handle<engine::Object>();
  if (!target) return;
  const glm::vec3 to = target->transform().position() - transform().position();
  // The distance is squared, so maxRange must be a squared value as well. isInRange is not a
  // distance test: the collision callbacks clear it while the player is touched and set it when
  // contact ends.
  if (glm::dot(to, to) < maxRange && isInRange && !dead) {
    if (anim) anim->setBool("Walk", true);
    // Sent again each frame because the player moves; the mesh check skips the request while the
    // agent stands off the navigation mesh.
    if (agent && agent->isOnNavMesh()) agent->setDestination(target->transform().position());
  } else if (!continousAttack && !dead) {
    if (anim) anim->setBool("Walk", false);
  }
}

void ZombieAI::onCollisionEnter(const engine::Collision& c) {
  if (!c.object || !c.object->compareTag("Player")) return;
  // Halts the chase branch in onFrame for as long as contact lasts; onCollisionExit undoes it.
  isInRange = false;
  if (anim) {
    anim->setBool("Walk", false);
    if (!dead) anim->setTrigger("Attack");
  }
}

void ZombieAI::onCollisionExit(const engine::Collision& c) {
  if (!c.object || !c.object->compareTag("Player")) return;
  isInRange = true;
  if (anim) anim->setBool("Walk", true);
}

void ZombieAI::ReduceEnemyHealth(float damage) {
  enemyHealth -= damage;
  // Above the ceiling a hit only lowers the health, with no blood or animation.
  if (enemyHealth >= 1 && enemyHealth <= kHitReactionCeiling) {
    // The blood appears at the child with index 2, so the order of the zombie's children matters.
    // Without that child the hit animation still plays.
    if (engine::Object* part = object().child(2); part && bloodeffect) {
      engine::Object& fx = world().instantiate(*bloodeffect, part->transform().position(), part->transform().rotation());
      world().destroy(fx, kBloodSeconds);
    }
    if (anim) anim->setTrigger("Hit");
  } else if (enemyHealth <= 0 && !dead) {
    // The body remains for kRemoveDelay and can be hit again; this flag keeps further hits from
    // paying the reward or restarting the death.
    dead = true;
    if (UIManager* ui = UIManager::instance.get()) ui->AddToReward(destroyPoints);
    if (anim) anim->setTrigger("Death");
    if (auto* marker = getComponent<engine::MinimapMarker>()) marker->DestroyItem();
    // A dead zombie stands where it fell rather than sliding on after the player.
    if (agent) agent->setEnabled(false);
    world().destroy(object(), kRemoveDelay);
  }
}

void ZombieAI::reflect(engine::Reflector<ZombieAI>& r) {
  r.singleton(&ZombieAI::instance);
  r.field("agent", &ZombieAI::agent)
      .field("anim", &ZombieAI::anim)
      .field("bloodeffect", &ZombieAI::bloodeffect)
      .field("target", &ZombieAI::target)
      .field("enemyHealth", &ZombieAI::enemyHealth)
      .field("maxRange", &ZombieAI::maxRange)
      .field("continousAttack", &ZombieAI::continousAttack)
      .field("isInRange", &ZombieAI::isInRange)
      .field("destroyPoints", &ZombieAI::destroyPoints)
      .field("dead", &ZombieAI::dead);
  r.op("ReduceEnemyHealth", &ZombieAI::ReduceEnemyHealth);
}

// --- ZombieCombat ---

void ZombieCombat::onTriggerEnter(engine::Collider& other) {
  if (!other.object().compareTag("Player")) return;
  // A newest zombie that is already gone died first.
  ZombieAI* newest = ZombieAI::instance.get();
  if (!newest || newest->dead) return;
  if (GameManager* gm = GameManager::instance.get()) gm->ReducePlayerHealth(damage);
}

// --- Zombie_Respawn ---

void Zombie_Respawn::onWake() {
  // The first spawner keeps the handle, unlike ZombieAI, where the latest wins.
  if (!instance) instance = this;
}

void Zombie_Respawn::onFirstFrame() { startRoutine(SpawnWaves()); }

void Zombie_Respawn::onFrame() {
  // Rolled anew each frame; the coroutine uses whichever value is current when it begins a wait.
  SpawnWait = world().random().range(LeastWait, MostWait);
  myTime += world().time().deltaTime;
  if (myTime > kSecondKindFrom && myTime < kBothKindsFrom) value = 1;
  if (myTime > kBothKindsFrom) value = 2;
}

engine::Routine Zombie_Respawn::SpawnWaves() {
  co_await engine::wait::seconds(static_cast<float>(StartWait));
  // Checked once per wave, so setting Stop during a wait ends the routine when that wait is over,
  // with no further spawn.
  while (!Stop) {
    // Until value exceeds 1 the first entry is always chosen.
    const int kind = value > 1 ? world().random().range(0, value) : 0;
    // SpawnValues holds half extents: an x of 5 spreads spawns from 5 units left to 5 units right
    // of the spawner. The height is fixed at 1 above it, and SpawnValues.y is not used.
    const glm::vec3 at = transform().position() + glm::vec3(world().random().range(-SpawnValues.x, SpawnValues.x), 1,
                                                            world().random().range(-SpawnValues.z, SpawnValues.z));
    // A short list or an empty entry skips the spawn, but the wait below still runs, so the loop
    // keeps yielding between tries.
    if (static_cast<size_t>(kind) < enemies.size() && enemies[static_cast<size_t>(kind)])
      world().instantiate(*enemies[static_cast<size_t>(kind)], at, transform().rotation());
    co_await engine::wait::seconds(SpawnWait);
  }
}

void Zombie_Respawn::reflect(engine::Reflector<Zombie_Respawn>& r) {
  r.singleton(&Zombie_Respawn::instance);
  r.field("enemies", &Zombie_Respawn::enemies)
      .field("SpawnValues", &Zombie_Respawn::SpawnValues)
      .field("StartWait", &Zombie_Respawn::StartWait)
      .field("LeastWait", &Zombie_Respawn::LeastWait)
      .field("MostWait", &Zombie_Respawn::MostWait)
      .field("SpawnWait", &Zombie_Respawn::SpawnWait)
      .field("Stop", &Zombie_Respawn::Stop)
      .field("myTime", &Zombie_Respawn::myTime)
      .field("value", &Zombie_Respawn::value);
}

}  // namespace ironshift
