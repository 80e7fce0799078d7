#include "enemies/contact_damage.h"

#include "core/world.h"
#include "enemies/enemy_robot.h"
#include "enemies/gunners.h"
#include "level/game_manager.h"
#include "minimap/minimap_marker.h"
#include "physics/collider.h"
#include "physics/rigid_body.h"

namespace ironshift {

namespace {
constexpr float kHitGuardSeconds = 1.0f;
constexpr float kCratePush = 1.0f;
}  // namespace

// The branches for tanks, traffic cars, parked cars and civilians join these handlers with
// those types.

void CombatDamage::onTriggerEnter(engine::Collider& other) {
  engine::Object& o = other.object();
  if (!hit) {
    if (o.compareTag("Enemy")) {
      hit = true;
      invoke("DelayHit", kHitGuardSeconds);
      if (auto* robot = o.getComponent<EnemyFireGroundedRobot>()) robot->ReduceEnemyHealth(damage);
    } else if (o.compareTag("RobotEnemy")) {
      if (auto* robot = o.getComponentInParent<EnemyFireGroundedRobot>()) robot->ReduceEnemyHealth(damage);
    }
  }
  if (o.compareTag("Box")) {
    engine::RigidBody* body = other.attachedRigidBody();
    if (!body) body = o.getComponent<engine::RigidBody>();
    if (body) body->addForce(transform().forward() * kCratePush, engine::ForceMode::Impulse);
    return;
  }
}

void Destroy::onCollisionEnter(const engine::Collision& c) {
  if (!c.object) return;
  engine::Object& o = *c.object;
  if (o.compareTag("Enemy")) {
    if (auto* gunner = o.getComponent<EnemyFireGrounded>()) gunner->ReduceEnemyHealth(kEnemyDamage);
  } else if (o.compareTag("Player")) {
    if (GameManager* gm = GameManager::instance.get()) gm->ReducePlayerHealth(kPlayerDamage);
  }
}

void Destroy::onTriggerEnter(engine::Collider& other) {
  if (!other.object().compareTag("foot")) return;
  if (GameManager* gm = GameManager::instance.get()) gm->ReducePlayerHealth(kPlayerDamage);
}

void Hide_Minimap_Item::onEnable() {
  if (auto* marker = getComponent<engine::MinimapMarker>()) marker->ShowItem();
}

void Hide_Minimap_Item::onDisable() {
  if (auto* marker = getComponent<engine::MinimapMarker>()) marker->HideItem();
}

void FxLifetime::onWake() { world().destroy(object(), seconds); }

}  // namespace ironshift
