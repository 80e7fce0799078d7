/*
 * Gives the world its table of enemy component types, pairing each C++ class with the string name
 * it is known by, and then hands the same world to the traffic package. It creates no objects and
 * keeps no state of its own; its effects are the entries added to the world's type registry and
 * whatever the traffic installer does. A new enemy component needs its header included above and
 * an entry in the list.
 */
#include "enemies/install.h"

#include "core/world.h"
#include "enemies/car_damage.h"
#include "enemies/civilians.h"
#include "enemies/contact_damage.h"
#include "enemies/enemy_car.h"
#include "enemies/enemy_robot.h"
#include "enemies/fill_bar.h"
#include "enemies/flying_dragon.h"
#include "enemies/gunners.h"
#include "enemies/missiles.h"
#include "enemies/release_on_touch.h"
#include "enemies/tank.h"
#include "enemies/traffic_damage.h"
#include "enemies/zombies.h"
#include "traffic/install.h"

namespace ironshift {

// The names are plain string literals, so renaming a class leaves its registered name as it was.
// The registry is taken by reference, so the entries land in the world's own table.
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
  types.add<ReleaseOnTouch>("ReleaseOnTouch");
  types.add<FillBar>("FillBar");
  types.add<EnemyMissileObject>("EnemyMissileObject");
  types.add<EnemyMissileObject_1>("EnemyMissileObject_1");
  types.add<EnemyMissileMover>("EnemyMissileMover");
  types.add<EnemyTank>("EnemyTank");
  types.add<DamageManager_Tank>("DamageManager_Tank");
  types.add<EnemyCarAI>("EnemyCarAI");
  types.add<CarDamageAi>("CarDamageAi");
  types.add<DamageManager_Car>("DamageManager_Car");
  types.add<CarDamage>("CarDamage");
  types.add<CarDamageNew>("CarDamageNew");
  types.add<MuscleCarHealthFunctionality>("MuscleCarHealthFunctionality");
  types.add<DamageManager_Traffic>("DamageManager_Traffic");
  types.add<DamageManager_Vehicle>("DamageManager_Vehicle");
  types.add<DamageManager_MuscleCar>("DamageManager_MuscleCar");
  // The shared base TrafficCarHitPoints has no entry because its die() is pure virtual and no
  // instance of it can exist; this class and DamageManager_TrafficCar bring in its fields through
  // r.base in their reflect functions.
  types.add<DamageManager>("DamageManager");
  types.add<DamageManager_TrafficCar>("DamageManager_TrafficCar");
  types.add<TrafficTargetIndicator>("TrafficTargetIndicator");
  types.add<ZombieAI>("ZombieAI");
  types.add<ZombieCombat>("ZombieCombat");
  types.add<Zombie_Respawn>("Zombie_Respawn");
  types.add<CiviliansAI>("CiviliansAI");
  // A separate type from WayPoints at the top of the list; the two spellings are easily confused.
  types.add<Waypoint>("Waypoint");
  types.add<DragonArtificialIntelligence>("DragonArtificialIntelligence");
  types.add<DamageManager_Dragon>("DamageManager_Dragon");
  types.add<DragonBreath>("DragonBreath");
  // The traffic cars drive on the traffic package, which only they use.
  traffic::installTraffic(world);
}

}  // namespace ironshift
