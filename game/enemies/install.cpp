#include "enemies/install.h"

#include "core/world.h"
#include "enemies/contact_damage.h"
#include "enemies/enemy_robot.h"
#include "enemies/fill_bar.h"
#include "enemies/gunners.h"

namespace ironshift {

void installEnemies(engine::World& world) {
  auto& types = world.types();
  types.add<WayPoints>("WayPoints");
  types.add<EnemyRobotShooter>("EnemyRobotShooter");
  types.add<EnemyRobotMover>("EnemyRobotMover");
  types.add<EnemyFireGroundedRobot>("EnemyFireGroundedRobot");
  types.add<DamageManager_Robot>("DamageManager_Robot");
  types.add<EnemyFireGrounded>("EnemyFireGrounded");
  types.add<TurretFireGrounded>("TurretFireGrounded");
  types.add<DamageManager_Turret>("DamageManager_Turret");
  types.add<EnemyBullet>("EnemyBullet");
  types.add<ProjectileLaunch>("ProjectileLaunch");
  types.add<CombatDamage>("CombatDamage");
  types.add<Destroy>("Destroy");
  types.add<Hide_Minimap_Item>("Hide_Minimap_Item");
  types.add<FxLifetime>("FxLifetime");
  types.add<FillBar>("FillBar");
}

}  // namespace ironshift
