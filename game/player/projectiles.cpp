/*
 * Deals out the player's ranged and area damage, choosing the target's component by its tag.
 * Bullets and missiles are launched on their first frame with a timed removal, and their first
 * valid contact sets spent_, applies the damage, leaves an effect and removes them. The beam and
 * the shields have no such flag and strike whatever enters them, while the blast only pushes
 * bodies, once, on its first frame.
 */
#include "player/projectiles.h"

#include <vector>

#include "core/world.h"
#include "enemies/car_damage.h"
#include "enemies/civilians.h"
#include "enemies/enemy_robot.h"
#include "enemies/gunners.h"
#include "enemies/layers.h"
#include "enemies/tank.h"
#include "enemies/zombies.h"
#include "level/game_manager.h"
#include "physics/collider.h"
#include "physics/physics_world.h"
#include "physics/rigid_body.h"
#include "player/melee_hits.h"

namespace ironshift {

namespace {

// The shields' first step: an enemy robot, else a turret, takes the blow.
void wreckEnemy(engine::Object& o, float damage) {
  if (!o.compareTag("Enemy")) return;
  // One blow at most: the turret is tried only when there is no robot component.
  if (auto* robot = o.getComponent<EnemyFireGroundedRobot>())
    robot->ReduceEnemyHealth(damage);
  else if (auto* turret = o.getComponent<TurretFireGrounded>())
    turret->ReduceEnemyHealth(damage);
}

}  // namespace

// The removal is scheduled first and needs no body, so a shot that hits nothing still goes. As an
// impulse, speed is divided by mass: 80 on a mass of 2 gives 40 units per second.
void launchProjectile(engine::Component& projectile, float lifetime, float speed) {
  projectile.world().destroy(projectile.object(), lifetime);
  if (auto* body = projectile.getComponent<engine::RigidBody>())
    body->addForce(projectile.transform().forward() * speed, engine::ForceMode::Impulse);
}

// --- Bullet ---

void PlayerBulletMover::onFirstFrame() { launchProjectile(*this, Lifetime, Speed); }

void PlayerBulletMover::onCollisionEnter(const engine::Collision& c) {
  // The tag is the struck collider's own, a limb's rather than its body's.
  if (c.collider) Hit(c.collider->object());
}

void PlayerBulletMover::Hit(engine::Object& other) { land(other, false); }

void PlayerBulletMover::OnParticleCollision(engine::Handle<engine::Object> other) {
  if (engine::Object* o = other.get()) land(*o, true);
}

void PlayerBulletMover::land(engine::Object& other, bool byParticles) {
  if (spent_) return;
  // Set before any damage, because the removal below does not stop a second contact in the same
  // step.
  spent_ = true;
  if (hitEffect) world().instantiate(*hitEffect, transform().position(), transform().rotation());
  if (other.compareTag("Enemy")) {
    // The two routes hurt different enemies: a collision only robots, particles only zombies.
    if (!byParticles) {
      if (auto* robot = other.getComponent<EnemyFireGroundedRobot>()) robot->ReduceEnemyHealth(damage);
    } else if (auto* zombie = other.getComponent<ZombieAI>()) {
      zombie->ReduceEnemyHealth(damage);
    }
  }
  // The cast drops the fraction: 10.9 counts as 10.
  hitTrafficCar(other, static_cast<int>(damage));
  world().destroy(object());
}

// --- Missile ---

void MissileMover::onFirstFrame() { launchProjectile(*this, static_cast<float>(Lifetime), Speed); }

void MissileMover::onCollisionEnter(const engine::Collision& c) {
  if (c.collider) Hit(c.collider->object(), true);
}

void MissileMover::onTriggerEnter(engine::Collider& other) {
  // Sensing volumes are no target: the missile flies through them as the enemies' bullets do.
  if (other.object().layer() == kSensorLayer) return;
  Hit(other.object(), false);
}

// The early return leaves spent_ unset, so after touching another shot the missile flies on and
// can still hit.
void MissileMover::Hit(engine::Object& other, bool solid) {
  // A volley's bullets and missiles leave the same muzzles: the player's own shots are no target.
  if (spent_ || other.getComponent<PlayerBulletMover>() || other.getComponent<MissileMover>()) return;
  spent_ = true;
  if (other.compareTag("Enemy")) {
    if (auto* robot = other.getComponent<EnemyFireGroundedRobot>()) robot->ReduceEnemyHealth(kRobotDamage);
  } else if (other.compareTag("RobotEnemy")) {
    // The tag sits on a limb, so the robot component is looked for up the hierarchy.
    if (auto* robot = other.getComponentInParent<EnemyFireGroundedRobot>()) robot->ReduceEnemyHealth(kRobotDamage);
  } else if (other.compareTag("Car")) {
    if (auto* car = other.getComponent<CarDamage>()) car->ReduceEnemyHealth(damage);
  } else if (other.compareTag("EnemyTank")) {
    // Only a solid hit pushes the tank; the damage below applies to a trigger too.
    if (solid)
      if (auto* body = other.getComponent<engine::RigidBody>())
        body->addForce(transform().forward() * kTankPush, engine::ForceMode::Impulse);
    if (auto* tank = other.getComponent<EnemyTank>()) tank->ReduceEnemyHealth(damage);
  } else if (solid && other.compareTag("Civilian")) {
    if (auto* civilian = other.getComponent<CiviliansAI>()) civilian->GetDamage();
  } else if (solid && other.compareTag("Player")) {
    if (GameManager* gm = GameManager::instance.get()) gm->ReducePlayerHealth(damage);
  }
  // Reached for any target, tagged or not, so a wall also sets off the explosion.
  if (collisionEffect) {
    engine::Object& boom = world().instantiate(*collisionEffect, transform().position(), transform().rotation());
    world().destroy(boom, 1.0f);
  }
  world().destroy(object());
}

// --- Beam and shields ---

void LaserDestroyer::onTriggerEnter(engine::Collider& other) {
  // Damage falls on entry, not for each frame inside; one beam can strike many targets.
  engine::Object& o = other.object();
  if (o.compareTag("Enemy"))
    if (auto* robot = o.getComponent<EnemyFireGroundedRobot>()) robot->ReduceEnemyHealth(kRobotDamage);
  hitTrafficCar(o, kTrafficWreckDamage);
}

void ShieldDestoyer::onTriggerEnter(engine::Collider& other) {
  wreckEnemy(other.object(), damage);
  hitTrafficCar(other.object(), kTrafficWreckDamage);
}

void VehicleShieldDestoyer::onTriggerEnter(engine::Collider& other) {
  engine::Object& o = other.object();
  wreckEnemy(o, damage);
  // Vehicles carry CarDamageNew, not the CarDamage that missiles look for.
  if (o.compareTag("Vehicle"))
    if (auto* vehicle = o.getComponent<CarDamageNew>()) vehicle->ReduceEnemyHealth(damage);
}

// --- Blast ---

void DestroyBlastEnemies::onFirstFrame() {
  const glm::vec3 centre = transform().position();
  if (auto* physics = world().system<engine::PhysicsWorld>()) {
    // Handles: a push may wake a callback that destroys what was found.
    const std::vector<engine::Collider*> found = physics->overlapSphere(centre, radius);
    std::vector<engine::Handle<engine::Collider>> hits(found.begin(), found.end());
    // Each handle is tested again just before its push, as an earlier one may have removed the
    // object.
    for (const auto& h : hits)
      if (h)
        if (auto* body = h->object().getComponent<engine::RigidBody>())
          body->addExplosionForce(power, centre, radius, kUpwardsModifier);
  }
  // Scheduled even without a physics world, so the blast object does not linger.
  world().destroy(object(), kLifetime);
}

void DestroyBlastEnemies::Destroy() { world().destroy(object()); }

}  // namespace ironshift
