#include "player/trample.h"

#include "enemies/enemy_robot.h"
#include "enemies/gunners.h"
#include "physics/collider.h"
#include "scene/object.h"

namespace ironshift {

void Trample::onTriggerEnter(engine::Collider& other) {
  engine::Object& o = other.object();
  if (!o.compareTag("Enemy")) return;
  // A turret fires through a gunner component too; its health is its turret's.
  if (o.getComponent<TurretFireGrounded>() || o.getComponent<EnemyFireGroundedRobot>()) return;
  if (auto* gunner = o.getComponent<EnemyFireGrounded>()) gunner->ReduceEnemyHealth(damage);
}

}  // namespace ironshift
