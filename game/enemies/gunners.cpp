/*
 * Runs a gunner that aims and fires at the player's form, the damage and death of a turret, and
 * two projectile behaviours. The gunner looks up the active form each frame, fires from its
 * muzzles on a timer while in range, and walks afterwards at a speed read from its animator.
 * Gunner and turret both use a dead flag so that reward and removal happen once, though the gunner
 * stays for a short while and the turret goes at once. Bullets report hits to the GameManager and
 * then switch themselves off.
 */
#include "enemies/gunners.h"

#include <glm/geometric.hpp>

#include "animation/animator.h"
#include "core/world.h"
#include "enemies/layers.h"
#include "level/game_manager.h"
#include "level/level_triggers.h"
#include "level/ui_manager.h"
#include "minimap/minimap_marker.h"
#include "physics/collider.h"
#include "physics/rigid_body.h"
#include "physics/shape_colliders.h"
#include "ui/image.h"
#include "ui/slider.h"

namespace ironshift {

namespace {
constexpr float kGunnerRemoveDelay = 2.0f;
constexpr float kStopMovementDelay = 7.0f;
}  // namespace

// --- EnemyFireGrounded ---

void EnemyFireGrounded::onFirstFrame() {
  rb = getComponent<engine::RigidBody>();
  anime = getComponent<engine::Animator>();
  // Clears the Shoot flag once, 7 s after the start, through the op registered under this name.
  invoke("StopMovement", kStopMovementDelay);
}

void EnemyFireGrounded::onFrame() {
  if (mainCanvas && target) mainCanvas->transform().lookAt(target->transform().position());
  GameManager* gm = GameManager::instance.get();
  target = gm ? gm->activePlayer : engine::Handle<engine::Object>();
  if (!target) return;
  const glm::vec3 aim = target->transform().position();
  playerPos = aim - transform().position();
  // maxRange is compared with the squared distance, so a value of 400 means 20 units.
  if (glm::dot(playerPos, playerPos) < maxRange) {
    if (anime) anime->setBool("Fire", true);
    isInRange = true;
  } else {
    if (anime) anime->setBool("Fire", false);
    isInRange = false;
    // Arms StartAnimation again, so it runs once each time the form comes back into range.
    triggerAnime = true;
    return;
  }
  if (dead) return;
  transform().lookAt(aim);
  // Keeps only the yaw from lookAt, so the gunner stays upright when the form is higher or lower.
  if (lockToY) transform().setEulerAngles({0, transform().eulerAngles().y, 0});
  if (!(gm->gameOver && gm->isTransforming)) {
    const float now = static_cast<float>(world().time().time);
    if (now > nextFireTime) {
      // Counting from now, not from the old due time, avoids a burst of overdue shots after a
      // spell out of range. fireRate is the number of seconds between volleys: 0.5 at time 10
      // allows the next one after 10.5.
      nextFireTime = now;
      for (const auto& muzzle : bulletSpawnLocation) {
        if (!muzzle || !bullet) continue;
        // Each muzzle aims on its own, so the shots still meet the form's height when lockToY
        // keeps the body level.
        muzzle->transform().lookAt(aim);
        world().instantiate(*bullet, muzzle->transform().position(), muzzle->transform().rotation());
      }
      nextFireTime += fireRate;
    }
  }
  if (triggerAnime) {
    triggerAnime = false;
    StartAnimation();
  }
}

void EnemyFireGrounded::onAfterFrame() {
  // Runs after onFrame, so the walk follows the heading set there. The parameter check lets
  // animators without WalkSpeed stand still.
  if (!anime || !anime->isActiveAndEnabled() || !anime->hasParameter("WalkSpeed")) return;
  transform().translate(transform().forward() * anime->getFloat("WalkSpeed") * world().time().deltaTime,
                        engine::Space::World);
}

void EnemyFireGrounded::StopMovement() {
  if (anime) anime->setBool("Shoot", false);
}

void EnemyFireGrounded::StartAnimation() {
  if (anime) anime->setBool("Shoot", true);
}

void EnemyFireGrounded::ReduceEnemyHealth(float damage) {
  enemyHealth -= damage;
  if (healthSlider) healthSlider->setValue(enemyHealth);
  // Hits during the removal delay still move the slider but pay no second reward.
  if (enemyHealth > 0 || dead) return;
  if (UIManager* ui = UIManager::instance.get()) ui->AddToReward(destroyPoints);
  // The tag of the first child decides whether the gunner falls apart, so the order of its
  // children matters.
  engine::Object* first = object().child(0);
  if (first && first->compareTag("SparkEffect")) {
    first->setActive(true);
    // Falls apart: its pieces take to physics.
    for (auto* body : object().getComponentsInChildren<engine::RigidBody>(true))
      if (&body->object() != &object()) body->isKinematic = false;
    // The pieces get their colliders back so they can land; the gunner's own box is left out, as
    // its own body was above.
    for (auto* box : object().getComponentsInChildren<engine::BoxCollider>(true))
      if (&box->object() != &object()) box->setEnabled(true);
    // A running animator would keep posing the pieces against the physics.
    if (anime) anime->setEnabled(false);
  }
  dead = true;
  if (anime) anime->setTrigger("Dead");
  if (mainCanvas) mainCanvas->setActive(false);
  object().setParent(nullptr);
  // Only the body component goes now; the object itself stays for kGunnerRemoveDelay.
  if (rb) world().destroy(*rb);
  world().destroy(object(), kGunnerRemoveDelay);
  // The map marker goes at once instead of lingering with the body.
  if (auto* marker = getComponent<engine::MinimapMarker>()) marker->DestroyItem();
}

void EnemyFireGrounded::reflect(engine::Reflector<EnemyFireGrounded>& r) {
  r.field("bullet", &EnemyFireGrounded::bullet)
      .field("target", &EnemyFireGrounded::target)
      .field("bulletSpawnLocation", &EnemyFireGrounded::bulletSpawnLocation)
      .field("fireRate", &EnemyFireGrounded::fireRate)
      .field("maxRange", &EnemyFireGrounded::maxRange)
      .field("enemyHealth", &EnemyFireGrounded::enemyHealth)
      .field("mainCanvas", &EnemyFireGrounded::mainCanvas)
      .field("healthSlider", &EnemyFireGrounded::healthSlider)
      .field("anime", &EnemyFireGrounded::anime)
      .field("rb", &EnemyFireGrounded::rb)
      .field("playerPos", &EnemyFireGrounded::playerPos)
      .field("dead", &EnemyFireGrounded::dead)
      .field("lockToY", &EnemyFireGrounded::lockToY)
      .field("isInRange", &EnemyFireGrounded::isInRange)
      .field("triggerAnime", &EnemyFireGrounded::triggerAnime)
      .field("nextFireTime", &EnemyFireGrounded::nextFireTime)
      .field("destroyPoints", &EnemyFireGrounded::destroyPoints);
  // The names must match the strings passed to invoke, as StopMovement is in onFirstFrame.
  r.op("ReduceEnemyHealth", &EnemyFireGrounded::ReduceEnemyHealth)
      .op("StopMovement", &EnemyFireGrounded::StopMovement)
      .op("StartAnimation", &EnemyFireGrounded::StartAnimation)
      .op("StopAnimation", &EnemyFireGrounded::StopAnimation);
}

// --- TurretFireGrounded ---

void TurretFireGrounded::ReduceEnemyHealth(float damage) {
  enemyHealth -= damage;
  // The bar takes 100 as full health, so 25 left shows a quarter.
  if (healthfiller) healthfiller->fillAmount = enemyHealth / 100.0f;
  if (enemyHealth > 0) return;
  engine::World& w = world();
  const glm::vec3 at = transform().position();
  if (blast) w.instantiate(*blast, at + glm::vec3(0, 1, 0), glm::quat(1, 0, 0, 0));
  // A late hit repeats the blast but stops here, so reward, sound and wreck come once.
  if (dead) return;
  if (UIManager* ui = UIManager::instance.get()) ui->AddToReward(destroyPoints);
  if (LevelTriggers* triggers = LevelTriggers::Instance.get()) triggers->playsound();
  if (mainCanvas) mainCanvas->setActive(false);
  object().setParent(nullptr);
  dead = true;
  if (destroyedEnemy) w.instantiate(*destroyedEnemy, at, transform().rotation());
  w.destroy(object());
}

void TurretFireGrounded::reflect(engine::Reflector<TurretFireGrounded>& r) {
  r.field("enemyHealth", &TurretFireGrounded::enemyHealth)
      .field("healthfiller", &TurretFireGrounded::healthfiller)
      .field("mainCanvas", &TurretFireGrounded::mainCanvas)
      .field("blast", &TurretFireGrounded::blast)
      .field("destroyedEnemy", &TurretFireGrounded::destroyedEnemy)
      .field("dead", &TurretFireGrounded::dead)
      .field("destroyPoints", &TurretFireGrounded::destroyPoints);
  r.op("ReduceEnemyHealth", &TurretFireGrounded::ReduceEnemyHealth);
}

// --- EnemyBullet ---

void EnemyBullet::onTriggerEnter(engine::Collider& other) {
  engine::Object& o = other.object();
  // Sensors are no target: a robot's own detection volume must not eat its shots.
  if (other.isTrigger && o.layer() == kSensorLayer) return;
  // A bullet that has already hit is inactive, so a second collider touched in the same physics
  // step does no further damage.
  if (!object().activeSelf()) return;
  if (o.compareTag("Player") || o.compareTag("head")) {
    if (GameManager* gm = GameManager::instance.get()) gm->ReducePlayerHealth(kDamage);
  }
  // Whatever it touched ends the bullet, whether or not it was the player.
  object().setActive(false);
}

void ProjectileLaunch::onWake() {
  // The speed is set once from the rotation at wake, so turning the projectile later does not
  // change its course.
  if (auto* body = getComponent<engine::RigidBody>()) body->setVelocity(transform().forward() * speed);
}

}  // namespace ironshift
