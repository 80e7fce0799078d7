#include "player/trample.h"

#include "enemies/civilians.h"
#include "enemies/enemy_car.h"
#include "enemies/enemy_robot.h"
#include "enemies/gunners.h"
#include "enemies/zombies.h"
#include "physics/collider.h"
#include "scene/object.h"

namespace ironshift {

void Trample::onTriggerEnter(engine::Collider& other) {
  // Only solid parts are underfoot: an enemy car's firing zone reaches far beyond the car.
  if (other.isTrigger) return;
  engine::Object& o = other.object();
  if (o.compareTag("Vehicle")) {
    if (auto* car = o.getComponent<CarDamageAi>()) car->ReduceEnemyHealth(damage);
    return;
  }
  if (o.compareTag("Civilian")) {
    if (auto* civilian = o.getComponent<CiviliansAI>()) civilian->GetDamage();
    return;
  }
  if (!o.compareTag("Enemy")) return;
  if (auto* zombie = o.getComponent<ZombieAI>()) {
    zombie->ReduceEnemyHealth(damage);
    return;
  }
  // A turret fires through a gunner component too; its health is its turret's.
  if (o.getComponent<TurretFireGrounded>() || o.getComponent<EnemyFireGroundedRobot>()) return;
  if (auto* gunner = o.getComponent<EnemyFireGrounded>()) gunner->ReduceEnemyHealth(damage);
}

}  // namespace ironshift
