#include "player/melee_hits.h"

#include "core/world.h"
#include "enemies/enemy_robot.h"
#include "enemies/gunners.h"
#include "physics/collider.h"

namespace ironshift {

// Traffic cars ("TrafficCar" with their damage receiver) and enemy vehicles ("Vehicle") join
// these handlers with those types.

void spawnHitEffect(const std::shared_ptr<engine::Template>& effect, const engine::Collider& struck) {
  if (!effect) return;
  const engine::Transform& t = struck.object().transform();
  struck.object().world().instantiate(*effect, t.position(), t.rotation());
}

void PunchEffect::onTriggerEnter(engine::Collider& other) {
  engine::Object& o = other.object();
  if (o.compareTag("Enemy"))
    if (auto* robot = o.getComponent<EnemyFireGroundedRobot>()) robot->ReduceEnemyHealth(kRobotDamage);
}

void KickEffect::onTriggerEnter(engine::Collider& other) {
  engine::Object& o = other.object();
  if (o.compareTag("TrafficCar")) return;
  if (!o.compareTag("Enemy")) return;
  if (auto* robot = o.getComponent<EnemyFireGroundedRobot>()) {
    spawnHitEffect(effect, other);
    enemycol = robot;
    EnemyDamage();
  } else if (auto* turret = o.getComponent<TurretFireGrounded>()) {
    spawnHitEffect(effect, other);
    turret->ReduceEnemyHealth(kTurretDamage);
  }
}

void KickEffect::EnemyDamage() {
  if (enemycol) enemycol->ReduceEnemyHealth(kRobotDamage);
}

void jumpattack::onTriggerEnter(engine::Collider& other) {
  engine::Object& o = other.object();
  if (!o.compareTag("Enemy")) return;
  if (auto* robot = o.getComponent<EnemyFireGroundedRobot>()) robot->ReduceEnemyHealth(kRobotDamage);
  spawnHitEffect(effect, other);
}

void croushingdamage::onTriggerEnter(engine::Collider& other) {
  engine::Object& o = other.object();
  if (o.compareTag("Enemy"))
    if (auto* robot = o.getComponent<EnemyFireGroundedRobot>()) robot->ReduceEnemyHealth(kRobotDamage);
}

void croushingdamage::Destroy() { world().destroy(object()); }
void croucheffectdestroy::Destroy() { world().destroy(object()); }

void Pantherpunch::onTriggerEnter(engine::Collider& other) {
  engine::Object& o = other.object();
  if (!o.compareTag("Enemy")) return;
  if (auto* robot = o.getComponent<EnemyFireGroundedRobot>()) {
    robot->ReduceEnemyHealth(kRobotDamage);
    spawnHitEffect(effect, other);
  } else if (auto* turret = o.getComponent<TurretFireGrounded>()) {
    turret->ReduceEnemyHealth(kTurretDamage);
    spawnHitEffect(effect, other);
  }
}

}  // namespace ironshift
