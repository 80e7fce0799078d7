/*
 * Drives a ground robot that patrols waypoints, chases and shoots the player's form, and pays a
 * reward when it dies. A repeating one-second call makes the decisions: it refreshes the health
 * bar, then attacks while isTarget is set and otherwise walks the patrol list. Trigger callbacks
 * set and clear isTarget, which also gates damage, so a robot that has not engaged loses no
 * health. The per-frame callback refreshes the aim point and runs the phase timer that the attack
 * reads and resets. The attack itself creates no bullets: it steers the agent and sets animator
 * flags, while separate ops do the firing.
 */
#include "enemies/enemy_robot.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "animation/animator.h"
#include "core/world.h"
#include "enemies/aim_point.h"
#include "enemies/facing.h"
#include "level/game_manager.h"
#include "level/spawn_location.h"
#include "level/ui_manager.h"
#include "minimap/minimap_marker.h"
#include "navigation/nav_mesh_agent.h"
#include "physics/collider.h"
#include "physics/rigid_body.h"
#include "physics/shape_colliders.h"
#include "ui/image.h"

namespace ironshift {

namespace {

// The kill report always pays this, whatever the robot.
constexpr int kRobotPoints = 500;
// Shoot and reload phases each end on the first tick past this many seconds.
constexpr float kPhaseSeconds = 2.5f;
constexpr float kKnockBackImpulse = 5.0f;
constexpr float kKnockBackDamage = 500.0f;

}  // namespace

// --- EnemyRobotShooter ---

engine::Animator* EnemyRobotShooter::animator() const { return eRM ? eRM->animator.get() : nullptr; }

void EnemyRobotShooter::onFirstFrame() {
  reloading = false;
  timetrack = false;
  once = false;
  // The patrol list is rebuilt from the children of the spawn-points object, so entries set
  // beforehand are dropped. Without a GameManager or spawn points it stays empty and the robot
  // does not patrol.
  if (wayPoint) {
    wayPoint->wP.clear();
    GameManager* gm = GameManager::instance.get();
    if (gm && gm->spawnPoints) {
      engine::Object& points = *gm->spawnPoints;
      for (size_t i = 0; i < points.childCount(); ++i) wayPoint->wP.emplace_back(points.child(i));
    }
  }
  if (!once) {
    once = true;
    invoke("WalkingWayPoints", 4.0f);
  }
  // The repeating tick starts after one second; the single call scheduled for 4 s comes on top of
  // it.
  invokeRepeating("WalkingWayPoints", 1.0f, 1.0f);
  timer = 0;
}

// The aim point is looked up again every frame because the active form can change. With no active
// form the target is null, and AttackPlayer returns before it moves or shoots.
void EnemyRobotShooter::onFrame() {
  GameManager* gm = GameManager::instance.get();
  engine::Object* form = gm ? gm->activePlayer.get() : nullptr;
  playerTarget = form ? aimPointOf(*form) : nullptr;
  // The timer stands still while timetrack is set, which AttackPlayer does during a chase. A shoot
  // or reload phase broken off by a chase therefore resumes where it stopped.
  if (!timetrack) timer += world().time().deltaTime;
}

void EnemyRobotShooter::WalkingWayPoints() {
  if (eFG) eFG->MyUpdate();
  // This check has to stay ahead of the attack, because AttackPlayer uses agent without testing
  // it. The health bar is refreshed before it, so the bar works even without an agent.
  if (!agent) return;
  if (isTarget) {
    AttackPlayer();
    return;
  }
  engine::Animator* anim = animator();
  if (anim) {
    // Clears what an earlier attack or patrol tick left on; StartWalk comes back below only if the
    // robot really patrols.
    anim->setBool("Shoot", false);
    anim->setBool("StartWalk", false);
  }
  if (!wayPoint || wayPoint->wP.empty() || !isWalker) return;
  auto& points = wayPoint->wP;
  agent->acceleration = 8;
  if (anim) anim->setBool("StartWalk", true);
  agent->speed = 5;
  const int count = static_cast<int>(points.size());
  // The index can be set from outside through reflection and the list is built at run time, so an
  // index out of range falls back to the first point.
  if (random < 0 || random >= count) random = 0;
  engine::Object* goal = points[static_cast<size_t>(random)].get();
  if (!goal) return;
  if (agent->isOnNavMesh()) agent->setDestination(goal->transform().position());
  // Coming within distancevalue counts as arriving: at the default 15, a robot 14 units from its
  // goal already picks the next one.
  if (glm::distance(transform().position(), goal->transform().position()) < distancevalue) {
    // With one point there is nothing else to walk to: keep it.
    if (count > 1) {
      // Rerolls until the index changes, which with a single point would loop forever. The result
      // indexes the list directly, so this relies on range leaving out its upper bound.
      const int old = random;
      while (random == old) random = world().random().range(0, count);
    }
    engine::Object* next = points[static_cast<size_t>(random)].get();
    if (next && agent->isOnNavMesh()) agent->setDestination(next->transform().position());
  }
}

// Compares the distance to the target with distancevalue: farther away the robot chases, nearer it
// stands and alternates shooting with reloading. At exactly that distance neither branch runs and
// the previous state holds.
void EnemyRobotShooter::AttackPlayer() {
  engine::Animator* anim = animator();
  // While this flag is set the robot stops shooting, but the agent keeps the destination and stop
  // state it already had.
  if (anim && anim->getBool("Electricuted")) {
    anim->setBool("Shoot", false);
    return;
  }
  if (!playerTarget) return;
  const glm::vec3 target = playerTarget->transform().position();
  const float d = glm::distance(transform().position(), target);
  if (d > distancevalue) {
    timetrack = true;
    if (agent->isOnNavMesh()) {
      agent->setDestination(target);
      // Undoes the stop made by the close-range branch; without it a robot that had stood to shoot
      // would not follow a retreating target.
      agent->isStopped = false;
    }
    if (anim) {
      anim->setBool("StartWalk", true);
      anim->setBool("Shoot", false);
      anim->setFloat("Move", 1);
    }
    agent->speed = 10;
    agent->acceleration = 8;
  } else if (d < distancevalue) {
    if (agent->isOnNavMesh()) {
      agent->isStopped = true;
      // Applies while standing only; both the chase and the patrol put 8 back.
      agent->acceleration = 100;
    }
    // At zero health or below, neither phase runs and the timer is not reset.
    if (eFG && eFG->enemyHealth > 0) {
      if (reloading) {
        timetrack = false;
        // The timer is only looked at on ticks. A phase begun on a tick sees about 1, 2 and then 3
        // seconds, so it ends after roughly 3 s rather than 2.5, and the next phase sets its
        // animator flags one tick later.
        if (timer > kPhaseSeconds) {
          timer = 0;
          reloading = false;
        }
        if (anim) {
          anim->setBool("Shoot", false);
          anim->setBool("Reloading", true);
        }
      } else {
        if (anim) {
          anim->setBool("StartWalk", false);
          anim->setFloat("Move", 0);
          anim->setBool("Shoot", true);
        }
        // The robot turns once per tick and only in the shoot phase, so it holds its heading while
        // reloading.
        faceFlat(transform(), target);
        timetrack = false;
        if (timer > kPhaseSeconds) {
          timer = 0;
          reloading = true;
        }
      }
    }
  }
  GameManager* gm = GameManager::instance.get();
  // Comes last so that it overrides a Shoot flag set earlier in the same tick.
  if (gm && gm->gameOver && anim) anim->setBool("Shoot", false);
}

// The bullet takes the muzzle's position and rotation, and its speed along the muzzle's forward
// axis. A template without a RigidBody is still spawned, but gets no speed here. A missing muzzle
// or template means no shot.
void EnemyRobotShooter::fireFrom(const ObjectRef& muzzle) {
  if (!muzzle || !bulletParticle) return;
  const engine::Transform& m = muzzle->transform();
  engine::Object& bullet = world().instantiate(*bulletParticle, m.position(), m.rotation());
  if (auto* body = bullet.getComponent<engine::RigidBody>()) body->setVelocity(m.forward() * bulletSpeed);
}

void EnemyRobotShooter::EnemyShoot() { fireFrom(bulletSpawnPoint); }

void EnemyRobotShooter::EnemyShoot_Left() {
  if (!bulletDoubleSpawnPoint.empty()) fireFrom(bulletDoubleSpawnPoint[0]);
}

void EnemyRobotShooter::EnemyShoot_Right() {
  if (bulletDoubleSpawnPoint.size() > 1) fireFrom(bulletDoubleSpawnPoint[1]);
}

// Each side checks the list itself, so with a single entry only the left shot is fired.
void EnemyRobotShooter::DoubleGallop() {
  EnemyShoot_Left();
  EnemyShoot_Right();
}

void EnemyRobotShooter::DisableThings() {
  if (agent) agent->setEnabled(false);
  if (rgb) {
    // Must come before the impulses, because a kinematic body does not respond to forces.
    rgb->isKinematic = false;
    rgb->addForce(-transform().forward() * kKnockBackImpulse, engine::ForceMode::Impulse);
    rgb->addForce(transform().up() * kKnockBackImpulse, engine::ForceMode::Impulse);
  }
  // Against the default health of 100 this leaves -400, which kills an engaged robot.
  // ReduceEnemyHealth ignores it while isTarget is false.
  if (eFG) eFG->ReduceEnemyHealth(kKnockBackDamage);
}

void EnemyRobotShooter::onTriggerEnter(engine::Collider& other) {
  engine::Object& o = other.object();
  if (o.compareTag("Player")) {
    isTarget = true;
    bool known = false;
    // aimChildIndex reports through known whether the object's name is one it has an entry for. An
    // unknown name still engages the robot but leaves playerTarget as it was.
    aimChildIndex(o.name(), &known);
    if (known) playerTarget = aimPointOf(o);
    // A robot that was placed standing still will patrol once it loses its target.
    isWalker = true;
    // Detection happens once: the sensor goes quiet.
    if (auto* sensor = object().getComponentInChildren<engine::SphereCollider>()) sensor->setEnabled(false);
  } else if (targetOther) {
    isTarget = true;
    playerTarget = targetOther;
  }
}

void EnemyRobotShooter::onTriggerExit(engine::Collider& other) {
  // Sends the next tick to the patrol branch and makes ReduceEnemyHealth ignore hits again.
  if (other.object().compareTag("Player")) isTarget = false;
}

void EnemyRobotShooter::reflect(engine::Reflector<EnemyRobotShooter>& r) {
  r.field("rgb", &EnemyRobotShooter::rgb)
      .field("wayPoint", &EnemyRobotShooter::wayPoint)
      .field("bulletParticle", &EnemyRobotShooter::bulletParticle)
      .field("bulletSpawnPoint", &EnemyRobotShooter::bulletSpawnPoint)
      .field("bulletDoubleSpawnPoint", &EnemyRobotShooter::bulletDoubleSpawnPoint)
      .field("bulletSpeed", &EnemyRobotShooter::bulletSpeed)
      .field("targetOther", &EnemyRobotShooter::targetOther)
      .field("playerTarget", &EnemyRobotShooter::playerTarget)
      .field("isWalker", &EnemyRobotShooter::isWalker)
      .field("agent", &EnemyRobotShooter::agent)
      .field("eRM", &EnemyRobotShooter::eRM)
      .field("random", &EnemyRobotShooter::random)
      .field("isTarget", &EnemyRobotShooter::isTarget)
      .field("once", &EnemyRobotShooter::once)
      .field("eFG", &EnemyRobotShooter::eFG)
      .field("timer", &EnemyRobotShooter::timer)
      .field("reloading", &EnemyRobotShooter::reloading)
      .field("timetrack", &EnemyRobotShooter::timetrack)
      .field("distancevalue", &EnemyRobotShooter::distancevalue);
  // onFirstFrame schedules WalkingWayPoints by this string, so the two must change together.
  r.op("WalkingWayPoints", &EnemyRobotShooter::WalkingWayPoints)
      .op("AttackPlayer", &EnemyRobotShooter::AttackPlayer)
      .op("EnemyShoot", &EnemyRobotShooter::EnemyShoot)
      .op("EnemyShoot_Left", &EnemyRobotShooter::EnemyShoot_Left)
      .op("EnemyShoot_Right", &EnemyRobotShooter::EnemyShoot_Right)
      .op("DoubleGallop", &EnemyRobotShooter::DoubleGallop)
      .op("DisableThings", &EnemyRobotShooter::DisableThings);
}

// --- EnemyRobotMover ---

void EnemyRobotMover::onFirstFrame() { startRoutine(IdleRandomAnimation()); }

// Steps the "Idle" parameter until its whole part equals random. Going from 0 to 2 takes about 200
// frames; going from 2.00 down to 1 ends after one step, since 1.99 already truncates to 1.
engine::Routine EnemyRobotMover::IdleRandomAnimation() {
  for (;;) {
    engine::Animator* anim = animator.get();
    if (!anim) co_return;
    const int whole = static_cast<int>(std::trunc(anim->getFloat("Idle")));
    if (random != whole) {
      co_await engine::wait::nextFrame();
      // The animator may have gone during the wait, so the handle is tested again before use.
      if (!animator) co_return;
      const float step = random > whole ? 0.01f : -0.01f;
      animator->setFloat("Idle", animator->getFloat("Idle") + step);
      continue;
    }
    co_await engine::wait::seconds(8.0f);
    // With maxIdleAnim at 3 the variants are 0, 1 and 2; zero or less leaves just variant 0.
    // Drawing the same variant again simply waits another 8 s.
    random = world().random().range(0, maxIdleAnim > 0 ? maxIdleAnim : 1);
  }
}

void EnemyRobotMover::DisableThings() {
  auto* brain = getComponent<EnemyRobotShooter>();
  if (brain && brain->agent) brain->agent->setEnabled(false);
}

void EnemyRobotMover::reflect(engine::Reflector<EnemyRobotMover>& r) {
  r.field("animator", &EnemyRobotMover::animator)
      .field("maxIdleAnim", &EnemyRobotMover::maxIdleAnim)
      .field("random", &EnemyRobotMover::random);
  r.op("DisableThings", &EnemyRobotMover::DisableThings);
}

// --- EnemyFireGroundedRobot ---

void EnemyFireGroundedRobot::onEnable() {
  // Counts the robot in; the kill path in ReduceEnemyHealth counts it out.
  if (GameManager* gm = GameManager::instance.get()) gm->num += 1;
}

void EnemyFireGroundedRobot::MyUpdate() {
  if (healthSlider) healthSlider->fillAmount = enemyHealth / 100.0f;
}

void EnemyFireGroundedRobot::ReduceEnemyHealth(float damage) {
  // Without a link to its brain the robot takes no damage at all.
  if (!eRS || !eRS->isTarget) return;
  enemyHealth -= damage;
  MyUpdate();
  if (enemyHealth > 0) return;
  engine::World& w = world();
  const glm::vec3 at = transform().position();
  const glm::quat none(1, 0, 0, 0);
  if (blast) w.instantiate(*blast, at + glm::vec3(0, 8, 0), none);
  // A hit that lands after death still shows the blast but stops here, so the reward, the spawned
  // objects and the count in num happen once.
  if (dead) return;
  if (camelRun && camelPrefab && !camelRuntransform.empty()) {
    const int i = w.random().range(0, 2);
    // The draw is cut to the last entry: with one spot both 0 and 1 give spot 0, and spots after
    // the second are not chosen.
    const ObjectRef& spot = camelRuntransform[std::min<size_t>(static_cast<size_t>(i), camelRuntransform.size() - 1)];
    if (spot) w.instantiate(*camelPrefab, spot->transform().position(), spot->transform().rotation());
  }
  const auto* where = getComponent<SpawnLocation>();
  if (UIManager* ui = UIManager::instance.get()) ui->AddToReward(kRobotPoints, where ? where->GetIndex() : 0);
  if (coinblast) w.instantiate(*coinblast, at + glm::vec3(0, 0.5f, 0), none);
  if (mainCanvas) mainCanvas->setActive(false);
  object().setParent(nullptr);
  if (auto* marker = getComponent<engine::MinimapMarker>()) marker->DestroyItem();
  dead = true;
  if (destroyedEnemy) w.instantiate(*destroyedEnemy, at, transform().rotation());
  if (GameManager* gm = GameManager::instance.get()) gm->num -= 1;
  // Stays last, since the lines above still use this object's transform and components.
  w.destroy(object());
}

void EnemyFireGroundedRobot::reflect(engine::Reflector<EnemyFireGroundedRobot>& r) {
  r.field("enemyHealth", &EnemyFireGroundedRobot::enemyHealth)
      .field("mainCanvas", &EnemyFireGroundedRobot::mainCanvas)
      .field("healthSlider", &EnemyFireGroundedRobot::healthSlider)
      .field("blast", &EnemyFireGroundedRobot::blast)
      .field("coinblast", &EnemyFireGroundedRobot::coinblast)
      .field("destroyedEnemy", &EnemyFireGroundedRobot::destroyedEnemy)
      .field("camelRun", &EnemyFireGroundedRobot::camelRun)
      .field("camelRuntransform", &EnemyFireGroundedRobot::camelRuntransform)
      .field("camelPrefab", &EnemyFireGroundedRobot::camelPrefab)
      .field("dead", &EnemyFireGroundedRobot::dead)
      .field("eRS", &EnemyFireGroundedRobot::eRS);
  r.op("ReduceEnemyHealth", &EnemyFireGroundedRobot::ReduceEnemyHealth).op("MyUpdate", &EnemyFireGroundedRobot::MyUpdate);
}

}  // namespace ironshift
