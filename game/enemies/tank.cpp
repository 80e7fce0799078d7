/*
 * Runs the tank's aim, fire and death. Each frame it takes the active player form from the
 * GameManager, turns towards it and, if it is near enough and the interval has passed, spawns a
 * rocket at the launcher. Damage arrives separately through ReduceEnemyHealth, which pays the
 * reward and swaps the tank for its wreck.
 */
#include "enemies/tank.h"

#include <glm/geometric.hpp>

#include "core/world.h"
#include "enemies/facing.h"
#include "level/game_manager.h"
#include "level/ui_manager.h"
#include "minimap/minimap_marker.h"
#include "ui/slider.h"

namespace ironshift {

void EnemyTank::onFrame() {
  GameManager* gm = GameManager::instance.get();
  engine::Object* form = gm ? gm->activePlayer.get() : nullptr;
  if (!form || !form->activeInHierarchy()) return;
  target = form;
  const glm::vec3 aim = form->transform().position();
  faceFlat(transform(), aim);
  const glm::vec3 to = aim - transform().position();
  // Both sides are squared, which saves a square root: the default 2500 means 50 units, and
  // exactly 50 is already out of range.
  if (glm::dot(to, to) >= maxRange) return;
  const float now = static_cast<float>(world().time().time);
  if (now > nextFireTime) {
    // The next shot counts from this frame, not from the last due time, so time spent out of range
    // builds up no burst. A shot at 10 s with a fireRate of 3 makes the next one possible just
    // after 13 s.
    nextFireTime = now;
    if (!dead && rocket && !WeaponsPivot.empty() && WeaponsPivot[0]) {
      const engine::Transform& launcher = WeaponsPivot[0]->transform();
      world().instantiate(*rocket, launcher.position(), launcher.rotation());
    }
    nextFireTime += fireRate;
  }
}

void EnemyTank::ReduceEnemyHealth(float damage) {
  tankHealth -= damage;
  if (healthSlider) healthSlider->setValue(tankHealth);
  if (tankHealth > 0) return;
  if (UIManager* ui = UIManager::instance.get()) ui->AddToReward(destroyPoints);
  engine::World& w = world();
  if (blast) w.destroy(w.instantiate(*blast, transform().position(), transform().rotation()), kBlastSeconds);
  dead = true;
  tankHealth = 0;
  if (auto* marker = getComponent<engine::MinimapMarker>()) marker->DestroyItem();
  // Placed while the tank's own transform can still be read, before the tank is destroyed.
  if (destroyedMesh) w.instantiate(*destroyedMesh, transform().position(), transform().rotation());
  w.destroy(object());
}

void EnemyTank::reflect(engine::Reflector<EnemyTank>& r) {
  r.field("rocket", &EnemyTank::rocket)
      .field("WeaponsPivot", &EnemyTank::WeaponsPivot)
      .field("maxRange", &EnemyTank::maxRange)
      .field("fireRate", &EnemyTank::fireRate)
      .field("tankHealth", &EnemyTank::tankHealth)
      .field("healthSlider", &EnemyTank::healthSlider)
      .field("blast", &EnemyTank::blast)
      .field("destroyedMesh", &EnemyTank::destroyedMesh)
      .field("destroyPoints", &EnemyTank::destroyPoints)
      .field("target", &EnemyTank::target)
      .field("dead", &EnemyTank::dead)
      .field("nextFireTime", &EnemyTank::nextFireTime);
  r.op("ReduceEnemyHealth", &EnemyTank::ReduceEnemyHealth);
}

}  // namespace ironshift
