/*
 * Passes damage to the level's GameManager when the player is caught by a blast or enters a deadly
 * volume; the collision class only logs.
 */
#include "presentation/player_hazards.h"

#include "core/world.h"
#include "level/game_manager.h"
#include "log/log.h"
#include "physics/collider.h"
#include "physics/physics_world.h"
#include "scene/object.h"

namespace ironshift {

namespace {
constexpr float kStickRadius = 30;
constexpr float kStickDamage = 2;
constexpr float kStickSeconds = 2;
constexpr float kDeadlyDamage = 100;

void hurtPlayer(float damage) {
  // Without a GameManager the damage is dropped.
  if (GameManager* gm = GameManager::instance.get()) gm->ReducePlayerHealth(damage);
}
}  // namespace

void CustomStickEffect::Stickeffect() {
  if (_stickeffect) _stickeffect->setActive(true);
  // Scheduled by name and before the physics check, so the effect is hidden again even in a world
  // without physics.
  invoke("Falsestick", kStickSeconds);
  auto* physics = world().system<engine::PhysicsWorld>();
  if (!physics) return;
  // Once per collider, not per body: that is how hard the blast sticks.
  for (engine::Collider* c : physics->overlapSphere(transform().position(), kStickRadius))
    if (c->object().compareTag("Player")) hurtPlayer(kStickDamage);
}

void CustomStickEffect::Falsestick() {
  if (_stickeffect) _stickeffect->setActive(false);
}

void ontriggerenter::onTriggerEnter(engine::Collider& other) {
  // Each enter event from a player-tagged object takes another 100.
  if (other.object().compareTag("Player")) hurtPlayer(kDeadlyDamage);
}

void collision::onCollisionEnter(const engine::Collision& c) {
  // The other side may have no object, and then nothing is logged.
  if (!c.object) return;
  if (c.object->compareTag("finish")) engine::log::info("Levelcomplete");
  else if (c.object->compareTag("enem")) engine::log::info("game over");
}

}  // namespace ironshift
