#pragma once
// The enemy robot: its brain (detection, patrol, chase, shoot and reload), its idle variety and
// its health with the kill report. Three components on one object, plus the patrol list and
// the weapons' damage adapter.

#include <memory>
#include <vector>

#include "core/handle.h"
#include "enemies/damage_relay.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "scene/template.h"
#include "schedule/routine.h"

namespace engine {
class Animator;
class NavMeshAgent;
class Image;
class RigidBody;
}  // namespace engine

namespace ironshift {

class EnemyRobotMover;
class EnemyFireGroundedRobot;

using ObjectRef = engine::Handle<engine::Object>;
using TemplateRef = std::shared_ptr<engine::Template>;

// The patrol goals: the level's spawn points, filled when the robot starts.
class WayPoints : public engine::Component {
 public:
  std::vector<ObjectRef> wP;
  static void reflect(engine::Reflector<WayPoints>& r) { r.field("wP", &WayPoints::wP); }
};

class EnemyRobotShooter : public engine::Component {
 public:
  engine::Handle<engine::RigidBody> rgb;
  engine::Handle<WayPoints> wayPoint;
  TemplateRef bulletParticle;
  ObjectRef bulletSpawnPoint;
  std::vector<ObjectRef> bulletDoubleSpawnPoint;  // left, right
  float bulletSpeed = 40;
  ObjectRef targetOther;
  ObjectRef playerTarget;
  bool isWalker = false;
  engine::Handle<engine::NavMeshAgent> agent;
  engine::Handle<EnemyRobotMover> eRM;
  int random = 0;
  bool isTarget = false;
  bool once = false;
  engine::Handle<EnemyFireGroundedRobot> eFG;
  float timer = 0;
  bool reloading = false;
  bool timetrack = false;
  float distancevalue = 15;

  // The once-a-second tick: health bar, then attack or patrol.
  void WalkingWayPoints();
  void AttackPlayer();
  // Animation events of the shooting clips.
  void EnemyShoot();
  void EnemyShoot_Left();
  void EnemyShoot_Right();
  void DoubleGallop();
  // Animation event: the knock-back of a hit that throws the robot.
  void DisableThings();

  void onFirstFrame() override;
  void onFrame() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;

  static void reflect(engine::Reflector<EnemyRobotShooter>& r);

 private:
  engine::Animator* animator() const;
  void fireFrom(const ObjectRef& muzzle);
};

class EnemyRobotMover : public engine::Component {
 public:
  engine::Handle<engine::Animator> animator;
  int maxIdleAnim = 3;
  int random = 0;

  // Blends "Idle" towards a random variant, 0.01 a frame, and picks another every 8 s.
  engine::Routine IdleRandomAnimation();
  // Animation event: the brain's agent is switched off.
  void DisableThings();

  void onFirstFrame() override;

  static void reflect(engine::Reflector<EnemyRobotMover>& r);
};

class EnemyFireGroundedRobot final : public engine::Component {
 public:
  float enemyHealth = 100;
  ObjectRef mainCanvas;
  engine::Handle<engine::Image> healthSlider;
  TemplateRef blast;
  TemplateRef coinblast;
  TemplateRef destroyedEnemy;
  bool camelRun = false;
  std::vector<ObjectRef> camelRuntransform;
  TemplateRef camelPrefab;
  bool dead = false;
  engine::Handle<EnemyRobotShooter> eRS;

  // The damage entry point of every player attack; ignored until the robot has engaged.
  void ReduceEnemyHealth(float damage);
  // The health bar shows health / 100.
  void MyUpdate();

  void onEnable() override;

  static void reflect(engine::Reflector<EnemyFireGroundedRobot>& r);
};

// The weapons' hits to the robot's health.
class DamageManager_Robot : public DamageRelay<EnemyFireGroundedRobot> {
 public:
  static void reflect(engine::Reflector<DamageManager_Robot>& r) { reflectRelay(r); }
};

}  // namespace ironshift
