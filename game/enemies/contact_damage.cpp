/*
 * Touches become damage by checking the tag or name of the object touched and calling the health
 * method of a component found there. Each helper tests for its own kind and ignores other objects,
 * so the handlers can call several in a row. CombatDamage deals an adjustable amount, while
 * Destroy deals fixed amounts and also reaches the player through GameManager. The remaining
 * components tie a minimap marker and a timed removal to their object's own events.
 */
#include "enemies/contact_damage.h"

#include <string_view>

#include "core/world.h"
#include "enemies/car_damage.h"
#include "enemies/civilians.h"
#include "enemies/enemy_robot.h"
#include "enemies/gunners.h"
#include "enemies/tank.h"
#include "level/game_manager.h"
#include "minimap/minimap_marker.h"
#include "physics/collider.h"
#include "physics/rigid_body.h"

namespace ironshift {

namespace {
constexpr float kHitGuardSeconds = 1.0f;
constexpr float kCratePush = 1.0f;

// A traffic car's sensor is known by its name; the car's health is on it or a parent.
constexpr std::string_view kTrafficSensor = "Player Sensor";

void hurtTrafficCar(engine::Object& o, float damage) {
  if (o.compareTag("TrafficCar"))
    if (auto* car = o.getComponent<CarDamageNew>()) car->ReduceEnemyHealth(damage);
}

void hurtThroughSensor(engine::Object& o, float damage) {
  if (o.name() == kTrafficSensor)
    if (auto* car = o.getComponentInParent<CarDamageNew>()) car->ReduceEnemyHealth(damage);
}

void startleCivilian(engine::Object& o) {
  if (o.compareTag("Civilian"))
    if (auto* civilian = o.getComponent<CiviliansAI>()) civilian->GetDamage();
}

// The result tells whether the tag matched, not whether damage was dealt: a tagged object without
// an EnemyTank still gives true.
bool hurtTank(engine::Object& o, float damage) {
  if (!o.compareTag("EnemyTank")) return false;
  if (auto* tank = o.getComponent<EnemyTank>()) tank->ReduceEnemyHealth(damage);
  return true;
}

}  // namespace

void CombatDamage::onTriggerEnter(engine::Collider& other) {
  engine::Object& o = other.object();
  // While hit is set, both enemy branches are skipped; only an "Enemy" touch sets it, even if no
  // robot component is found.
  if (!hit) {
    if (o.compareTag("Enemy")) {
      hit = true;
      invoke("DelayHit", kHitGuardSeconds);
      if (auto* robot = o.getComponent<EnemyFireGroundedRobot>()) robot->ReduceEnemyHealth(damage);
    } else if (o.compareTag("RobotEnemy")) {
      if (auto* robot = o.getComponentInParent<EnemyFireGroundedRobot>()) robot->ReduceEnemyHealth(damage);
    }
  }
  // Outside the guard, so a traffic car takes damage on each trigger entry.
  hurtTrafficCar(o, damage);
  hurtThroughSensor(o, damage);
  if (hurtTank(o, damage)) return;
  if (o.compareTag("Box")) {
    // The collider may belong to a body on a parent, so that one is tried before the object's own.
    engine::RigidBody* body = other.attachedRigidBody();
    if (!body) body = o.getComponent<engine::RigidBody>();
    // The push follows the striker's forward direction, not the line of contact. As an impulse it
    // depends on mass: a crate of mass 2 gains 0.5 units of speed.
    if (body) body->addForce(transform().forward() * kCratePush, engine::ForceMode::Impulse);
    return;
  }
  startleCivilian(o);
}

void CombatDamage::onCollisionEnter(const engine::Collision& c) {
  // The collider's own object: a sensor or body part, not the body it moves with.
  engine::Object* o = c.collider ? &c.collider->object() : c.object;
  if (!o) return;
  hurtTrafficCar(*o, damage);
  hurtThroughSensor(*o, damage);
  startleCivilian(*o);
  hurtTank(*o, damage);
}

void Destroy::onCollisionEnter(const engine::Collision& c) {
  engine::Object* hitObject = c.collider ? &c.collider->object() : c.object;
  if (!hitObject) return;
  engine::Object& o = *hitObject;
  // The first tag that matches decides; an "Enemy" that is no gunner takes nothing.
  if (o.compareTag("Enemy")) {
    if (auto* gunner = o.getComponent<EnemyFireGrounded>()) gunner->ReduceEnemyHealth(kEnemyDamage);
  } else if (o.compareTag("Car")) {
    if (auto* car = o.getComponent<CarDamage>()) car->ReduceEnemyHealth(kEnemyDamage);
  } else if (o.compareTag("EnemyTank")) {
    hurtTank(o, kEnemyDamage);
  } else if (o.compareTag("Civilian")) {
    startleCivilian(o);
  } else if (o.compareTag("Player")) {
    if (GameManager* gm = GameManager::instance.get()) gm->ReducePlayerHealth(kPlayerDamage);
  }
}

void Destroy::onTriggerEnter(engine::Collider& other) {
  // Through triggers this hazard hurts only the player; enemies, cars and civilians need a solid
  // collision.
  if (!other.object().compareTag("foot")) return;
  if (GameManager* gm = GameManager::instance.get()) gm->ReducePlayerHealth(kPlayerDamage);
}

void Hide_Minimap_Item::onEnable() {
  if (auto* marker = getComponent<engine::MinimapMarker>()) marker->ShowItem();
}

void Hide_Minimap_Item::onDisable() {
  if (auto* marker = getComponent<engine::MinimapMarker>()) marker->HideItem();
}

// The delay is read once at wake, so changing seconds later has no effect.
void FxLifetime::onWake() { world().destroy(object(), seconds); }

}  // namespace ironshift
