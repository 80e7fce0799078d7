/*
 * Turns trigger contacts into damage. Each onTriggerEnter reads the struck object's tag, looks up
 * the damage component that goes with it and passes on a fixed amount; damage is dealt only when
 * both tag and component fit. Traffic cars go through hitTrafficCar and hit visuals through
 * spawnHitEffect, so the blows differ mainly in their amounts and targets.
 */
#include "player/melee_hits.h"

#include "core/world.h"
#include "enemies/car_damage.h"
#include "enemies/enemy_robot.h"
#include "enemies/gunners.h"
#include "enemies/traffic_damage.h"
#include "physics/collider.h"

namespace ironshift {

// The effect takes the struck object's own position and rotation, not the point of contact. A blow
// without an effect set simply shows none.
void spawnHitEffect(const std::shared_ptr<engine::Template>& effect, const engine::Collider& struck) {
  if (!effect) return;
  const engine::Transform& t = struck.object().transform();
  struck.object().world().instantiate(*effect, t.position(), t.rotation());
}

// Tests the tag itself, so callers can pass any struck object.
void hitTrafficCar(engine::Object& struck, int damage) {
  if (!struck.compareTag("TrafficCar")) return;
  if (auto* car = struck.getComponent<DamageManager>()) car->ApplyDamage(damage);
}

void PunchEffect::onTriggerEnter(engine::Collider& other) {
  engine::Object& o = other.object();
  if (o.compareTag("Enemy"))
    if (auto* robot = o.getComponent<EnemyFireGroundedRobot>()) robot->ReduceEnemyHealth(kRobotDamage);
  hitTrafficCar(o, kTrafficDamage);
}

void KickEffect::onTriggerEnter(engine::Collider& other) {
  engine::Object& o = other.object();
  if (o.compareTag("TrafficCar")) {
    hitTrafficCar(o, kTrafficWreckDamage);
    return;
  }
  if (!o.compareTag("Enemy")) return;
  if (auto* robot = o.getComponent<EnemyFireGroundedRobot>()) {
    spawnHitEffect(effect, other);
    // Stored before the call because EnemyDamage takes no argument and is also a named op; it acts
    // on the last robot kicked, or does nothing if that handle is empty.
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
  if (o.compareTag("Enemy")) {
    if (auto* robot = o.getComponent<EnemyFireGroundedRobot>()) robot->ReduceEnemyHealth(kRobotDamage);
    spawnHitEffect(effect, other);
  }
  hitTrafficCar(o, kTrafficWreckDamage);
}

void croushingdamage::onTriggerEnter(engine::Collider& other) {
  engine::Object& o = other.object();
  if (o.compareTag("Vehicle"))
    if (auto* vehicle = o.getComponent<CarDamageNew>()) vehicle->ReduceEnemyHealth(kVehicleDamage);
  if (o.compareTag("Enemy"))
    if (auto* robot = o.getComponent<EnemyFireGroundedRobot>()) robot->ReduceEnemyHealth(kRobotDamage);
  hitTrafficCar(o, kTrafficWreckDamage);
}

// Removes the whole object, not just this component, so anything else on it goes too.
void croushingdamage::Destroy() { world().destroy(object()); }
void croucheffectdestroy::Destroy() { world().destroy(object()); }

void Pantherpunch::onTriggerEnter(engine::Collider& other) {
  engine::Object& o = other.object();
  if (o.compareTag("Enemy")) {
    if (auto* robot = o.getComponent<EnemyFireGroundedRobot>()) {
      robot->ReduceEnemyHealth(kRobotDamage);
      // The effect sits inside each branch, so an Enemy with neither component gets no damage and
      // no visual.
      spawnHitEffect(effect, other);
    } else if (auto* turret = o.getComponent<TurretFireGrounded>()) {
      turret->ReduceEnemyHealth(kTurretDamage);
      spawnHitEffect(effect, other);
    }
  }
  hitTrafficCar(o, kTrafficWreckDamage);
}

}  // namespace ironshift
