/*
 * Spins the object and, on the first touch by an object tagged "Player", spawns the effect,
 * credits health through the game manager and destroys itself. Trigger and collision callbacks
 * both end in touchedBy.
 */
#include "level/power_up_rotation.h"

#include "core/world.h"
#include "level/game_manager.h"
#include "physics/collider.h"

namespace ironshift {

void PowerUpRotation::onFrame() {
  // Scaling by deltaTime keeps the speed independent of frame rate: at 99 degrees per second a
  // 0.02 s frame turns 1.98 degrees.
  transform().rotate(glm::vec3(0, 0, 1), rotationSpeed * world().time().deltaTime, engine::Space::Self);
}

void PowerUpRotation::onTriggerEnter(engine::Collider& other) { touchedBy(other.object()); }

void PowerUpRotation::onCollisionEnter(const engine::Collision& c) {
  if (c.object) touchedBy(*c.object);
}

void PowerUpRotation::touchedBy(const engine::Object& other) {
  if (pickup || !other.compareTag("Player")) return;
  if (pickupparticle) world().instantiate(*pickupparticle, transform().position(), transform().rotation());
  if (GameManager::instance) {
    GameManager::instance->AddHealth();
    GameManager::instance->healthpickupsound();
  }
  pickup = true;
  world().destroy(object());
}

}  // namespace ironshift
