// The player's projectiles, beam and shields: what each does to each kind of target by tag and
// damage component, the missile's explosion and its push on a tank, and the blast's push.

#include <string>

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "enemies/car_damage.h"
#include "enemies/civilians.h"
#include "enemies/enemy_robot.h"
#include "enemies/gunners.h"
#include "enemies/tank.h"
#include "enemies/traffic_damage.h"
#include "enemies/zombies.h"
#include "level/game_manager.h"
#include "physics/collider.h"
#include "physics/rigid_body.h"
#include "render/particle_collision.h"
#include "render/particle_emitter.h"
#include "player/projectiles.h"
#include "robot_world.h"

namespace ironshift::test {
namespace {

// Checks damage as the difference between a large starting health and what is left after a hit.
// The two table suites load a scene of hitters and targets, find out which kind of hitter they
// hold and call its hit method or trigger callback directly, without waiting for physics to bring
// the two together. The missile and blast tests run frames as well where they need a velocity or a
// removal. The particle suite goes the whole way through the simulation, from emitter to collision
// to lost health. A start of 10000 leaves a target well above zero after a hit of 1000.
constexpr float kTargetHealth = 10000;

// One hitter of each kind and one target of each kind, far apart so nothing touches by itself.
const char* kRangeScene = R"({"objects": [
  {"name": "GameManager", "components": [{"type": "GameManager"}]},
  {"name": "Bullet", "components": [{"type": "PlayerBulletMover", "Lifetime": 100, "damage": 10.9}]},
  {"name": "Missile", "components": [{"type": "MissileMover", "Lifetime": 100, "damage": 7,
     "collisionEffect": "templates/fx_hit_spark.json"}]},
  {"name": "Laser", "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "LaserDestroyer"}]},
  {"name": "Shield", "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "ShieldDestoyer"}]},
  {"name": "VehicleShield", "components": [{"type": "BoxCollider", "isTrigger": true},
     {"type": "VehicleShieldDestoyer"}]},
  {"name": "Robot", "tag": "Enemy", "position": [0, 0, 500], "components": [{"type": "BoxCollider"},
     {"type": "EnemyRobotShooter", "isTarget": true},
     {"type": "EnemyFireGroundedRobot", "enemyHealth": 10000, "eRS": ".:EnemyRobotShooter"}],
   "children": [{"name": "Limb", "tag": "RobotEnemy", "components": [{"type": "BoxCollider"}]}]},
  {"name": "Turret", "tag": "Enemy", "position": [0, 0, 600], "components": [{"type": "BoxCollider"},
     {"type": "TurretFireGrounded", "enemyHealth": 10000}]},
  {"name": "Body", "tag": "Player", "position": [0, 0, 700], "components": [{"type": "BoxCollider"}]},
  {"name": "Bare", "tag": "Enemy", "position": [0, 0, 800], "components": [{"type": "BoxCollider"}]},
  {"name": "Untagged", "position": [0, 0, 900], "components": [{"type": "BoxCollider"},
     {"type": "EnemyRobotShooter", "isTarget": true},
     {"type": "EnemyFireGroundedRobot", "enemyHealth": 10000, "eRS": ".:EnemyRobotShooter"}]}
]})";

// Only the missile's Hit is told which kind of contact it was. A bullet's Hit takes just the
// target, and the beam and shields are driven through onTriggerEnter whatever the row says.
enum class Contact { Solid, Trigger };

struct Shot {
  const char* hitter;
  const char* target;  // a path
  Contact contact;
  float robotDamage;   // taken by /Robot
  float turretDamage;  // taken by /Turret
  float playerDamage;  // taken by the level's player health
  // Only the missile in kRangeScene names a collisionEffect, so the other hitters expect 0 here.
  int effects;         // explosions made
  bool hitterGone;
};

void PrintTo(const Shot& s, std::ostream* os) { *os << s.hitter << " on " << s.target; }

class ProjectileHits : public testing::TestWithParam<Shot> {};

// The health checks all come before w.frames, so no frame of physics can add to what the direct
// call did. A bullet on /Robot, for example, leaves 9989.1 and the difference gives back 10.9.
TEST_P(ProjectileHits, EachHitterHurtsByTagAndComponent) {
  const Shot s = GetParam();
  RobotWorld w;
  w.scene(kRangeScene);
  engine::Object& hitter = w.object(std::string("/") + s.hitter);
  engine::Object& target = w.object(s.target);
  if (auto* bullet = hitter.getComponent<PlayerBulletMover>()) {
    bullet->Hit(target);
  } else if (auto* missile = hitter.getComponent<MissileMover>()) {
    missile->Hit(target, s.contact == Contact::Solid);
  } else {
    auto* collider = target.getComponent<engine::Collider>();
    ASSERT_NE(collider, nullptr);
    // The callback goes to every component of the hitter, as the test doesn't need to know which
    // of them does the damage.
    for (auto& c : hitter.components()) c->onTriggerEnter(*collider);
  }
  // Health of 10000 keeps about 3 decimals in a float.
  EXPECT_NEAR(kTargetHealth - w.get<EnemyFireGroundedRobot>("/Robot").enemyHealth, s.robotDamage, 1e-2);
  EXPECT_NEAR(kTargetHealth - w.get<TurretFireGrounded>("/Turret").enemyHealth, s.turretDamage, 1e-2);
  // The player's health has to start at 100 for this difference to be the damage taken.
  EXPECT_FLOAT_EQ(100 - GameManager::instance->playerHealth, s.playerDamage);
  // /Untagged carries the same damage components as /Robot but no tag. It is checked in every row,
  // so a hitter that went by component alone would fail when aimed at it.
  EXPECT_FLOAT_EQ(w.get<EnemyFireGroundedRobot>("/Untagged").enemyHealth, kTargetHealth);
  EXPECT_EQ(w.countNamed("HitSpark"), s.effects);
  // The hitter is looked up only after a frame, which gives a destroy asked for during the hit
  // time to take effect. Hitters that stay on must still be found.
  w.frames(1);
  EXPECT_EQ(w.world().find(std::string("/") + s.hitter) == nullptr, s.hitterGone);
}

// The limb has its own tag but no damage component; that sits on its parent. The missile still
// costs the robot 1000 through it, while the laser on the same limb costs nothing. /Bare is the
// reverse case, a matching tag with no damage component at all, and a shield must pass over it
// without harm.
INSTANTIATE_TEST_SUITE_P(
    Table, ProjectileHits,
    testing::Values(
        // A bullet: its own damage to a robot, nothing to a turret; gone whatever it hit.
        Shot{"Bullet", "/Robot", Contact::Solid, 10.9f, 0, 0, 0, true},
        Shot{"Bullet", "/Turret", Contact::Solid, 0, 0, 0, 0, true},
        Shot{"Bullet", "/Untagged", Contact::Solid, 0, 0, 0, 0, true},
        // A missile: 1000 to a robot whatever its damage, also through a limb; its damage to
        // the player, by a solid contact only; always its explosion.
        Shot{"Missile", "/Robot", Contact::Solid, 1000, 0, 0, 1, true},
        Shot{"Missile", "/Robot/Limb", Contact::Solid, 1000, 0, 0, 1, true},
        Shot{"Missile", "/Robot/Limb", Contact::Trigger, 1000, 0, 0, 1, true},
        Shot{"Missile", "/Body", Contact::Solid, 0, 0, 7, 1, true},
        Shot{"Missile", "/Body", Contact::Trigger, 0, 0, 0, 1, true},
        Shot{"Missile", "/Turret", Contact::Solid, 0, 0, 0, 1, true},
        Shot{"Missile", "/Untagged", Contact::Solid, 0, 0, 0, 1, true},
        // The laser: 1000 to a robot; it stays on.
        Shot{"Laser", "/Robot", Contact::Trigger, 1000, 0, 0, 0, false},
        Shot{"Laser", "/Turret", Contact::Trigger, 0, 0, 0, 0, false},
        Shot{"Laser", "/Robot/Limb", Contact::Trigger, 0, 0, 0, 0, false},
        // The shields: 1000 to a robot or a turret.
        Shot{"Shield", "/Robot", Contact::Trigger, 1000, 0, 0, 0, false},
        Shot{"Shield", "/Turret", Contact::Trigger, 0, 1000, 0, 0, false},
        Shot{"Shield", "/Bare", Contact::Trigger, 0, 0, 0, 0, false},
        Shot{"VehicleShield", "/Robot", Contact::Trigger, 1000, 0, 0, 0, false},
        Shot{"VehicleShield", "/Turret", Contact::Trigger, 0, 1000, 0, 0, false}),
    [](const testing::TestParamInfo<Shot>& p) {
      // Adding 1 to the target skips its leading slash, so /Robot/Limb with a trigger contact
      // becomes Missile_Robot_Limb_trigger. The contact is part of the name because the same pair
      // can appear with both kinds, and names must be unique.
      std::string name = std::string(p.param.hitter) + "_" + (p.param.target + 1) +
                         (p.param.contact == Contact::Solid ? "_solid" : "_trigger");
      // Test names may hold only letters, digits and underscores, so the slashes inside a path
      // have to go.
      for (char& c : name)
        if (c == '/') c = '_';
      return name;
    });

// The vehicles and bystanders, each with what it has lost after the hit.
const char* kVehicles = R"({"objects": [
  {"name": "GameManager", "components": [{"type": "GameManager"}]},
  {"name": "Bullet", "components": [{"type": "PlayerBulletMover", "Lifetime": 100, "damage": 10.9}]},
  {"name": "Missile", "components": [{"type": "MissileMover", "Lifetime": 100, "damage": 7}]},
  {"name": "Laser", "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "LaserDestroyer"}]},
  {"name": "Shield", "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "ShieldDestoyer"}]},
  {"name": "VehicleShield", "components": [{"type": "BoxCollider", "isTrigger": true},
     {"type": "VehicleShieldDestoyer"}]},
  {"name": "Traffic", "tag": "TrafficCar", "position": [0, 0, 500], "components": [{"type": "BoxCollider"},
     {"type": "DamageManager", "tempHp": 10000}]},
  {"name": "Parked", "tag": "Car", "position": [0, 0, 600], "components": [{"type": "BoxCollider"},
     {"type": "CarDamage", "health": 10000}]},
  {"name": "Tank", "tag": "EnemyTank", "position": [0, 0, 700], "components": [{"type": "BoxCollider"},
     {"type": "RigidBody", "useGravity": false}, {"type": "EnemyTank", "tankHealth": 10000}]},
  {"name": "Armed", "tag": "Vehicle", "position": [0, 0, 800], "components": [{"type": "BoxCollider"},
     {"type": "CarDamageNew", "health": 10000}]},
  {"name": "Walker", "tag": "Civilian", "position": [0, 0, 900], "components": [{"type": "BoxCollider"},
     {"type": "CiviliansAI"}]}
]})";

// Reads the loss from whichever component the target carries. The walker has no health to compare,
// so 1 stands for a pending EndRun call and 0 for none; it isn't a number of points. Any name not
// listed falls through to the walker. Taking the target as std::string makes == compare text, not
// pointers.
float lost(RobotWorld& w, const std::string& target) {
  // The scene sets tempHp but the loss is read from HP, with no frame run in between. HP must
  // therefore already hold the 10000 once the scene has loaded.
  if (target == "Traffic") return kTargetHealth - static_cast<float>(w.get<DamageManager>("/Traffic").HP);
  if (target == "Parked") return kTargetHealth - w.get<CarDamage>("/Parked").health;
  if (target == "Tank") return kTargetHealth - w.get<EnemyTank>("/Tank").tankHealth;
  if (target == "Armed") return kTargetHealth - w.get<CarDamageNew>("/Armed").health;
  return w.get<CiviliansAI>("/Walker").isInvoking("EndRun") ? 1.0f : 0.0f;  // set running
}

struct VehicleShot {
  const char* hitter;
  const char* target;
  Contact contact;
  // Expected result of lost() for the target, so for the walker it is the 1 or 0 of that function.
  float lost;
};

void PrintTo(const VehicleShot& s, std::ostream* os) { *os << s.hitter << " on " << s.target; }

class VehicleHits : public testing::TestWithParam<VehicleShot> {};

TEST_P(VehicleHits, EachHitterHurtsVehiclesByTagAndComponent) {
  const VehicleShot s = GetParam();
  RobotWorld w;
  w.scene(kVehicles);
  engine::Object& hitter = w.object(std::string("/") + s.hitter);
  engine::Object& target = w.object(std::string("/") + s.target);
  if (auto* bullet = hitter.getComponent<PlayerBulletMover>()) {
    bullet->Hit(target);
  } else if (auto* missile = hitter.getComponent<MissileMover>()) {
    missile->Hit(target, s.contact == Contact::Solid);
  } else {
    // The collider is dereferenced without a check, so a target added to kVehicles needs one, as
    // all the present ones have.
    for (auto& c : hitter.components()) c->onTriggerEnter(*target.getComponent<engine::Collider>());
  }
  EXPECT_NEAR(lost(w, s.target), s.lost, 1e-2);
}

// Each vehicle has a different damage component and tag, and the zero rows matter as much as the
// others: they pin down which hitter must leave which vehicle alone.
INSTANTIATE_TEST_SUITE_P(
    Table, VehicleHits,
    testing::Values(
        // A bullet's damage reaches a traffic car in whole points: 10.9 takes 10.
        VehicleShot{"Bullet", "Traffic", Contact::Solid, 10}, VehicleShot{"Bullet", "Parked", Contact::Solid, 0},
        // A missile: its damage to parked cars and tanks, a civilian's hit by a solid contact only.
        VehicleShot{"Missile", "Parked", Contact::Solid, 7}, VehicleShot{"Missile", "Tank", Contact::Solid, 7},
        VehicleShot{"Missile", "Tank", Contact::Trigger, 7}, VehicleShot{"Missile", "Walker", Contact::Solid, 1},
        VehicleShot{"Missile", "Walker", Contact::Trigger, 0}, VehicleShot{"Missile", "Traffic", Contact::Solid, 0},
        // The beam and the shield wreck traffic; the vehicles' shield wrecks armed vehicles instead.
        VehicleShot{"Laser", "Traffic", Contact::Trigger, 1000}, VehicleShot{"Shield", "Traffic", Contact::Trigger, 1000},
        VehicleShot{"Shield", "Armed", Contact::Trigger, 0},
        VehicleShot{"VehicleShield", "Armed", Contact::Trigger, 1000},
        VehicleShot{"VehicleShield", "Traffic", Contact::Trigger, 0},
        // Only the missile of these reaches a tank.
        VehicleShot{"Bullet", "Tank", Contact::Solid, 0}, VehicleShot{"Laser", "Tank", Contact::Trigger, 0},
        VehicleShot{"Shield", "Tank", Contact::Trigger, 0}),
    [](const testing::TestParamInfo<VehicleShot>& p) {
      // Targets in this table are bare names without slashes, so they go into the test name
      // unchanged.
      return std::string(p.param.hitter) + "_" + p.param.target +
             (p.param.contact == Contact::Solid ? "_solid" : "_trigger");
    });

// The missile has no rotation in the scene, so its forward axis is +z and the push should show
// there and not in x. The tank has gravity off, and two frames run before its velocity is read.
TEST(MissileHit, PushesATankOnceAlongItsFlight) {
  RobotWorld w;
  w.scene(kVehicles);
  w.get<MissileMover>("/Missile").Hit(w.object("/Tank"), true);
  w.frames(2);
  const glm::vec3 v = w.get<engine::RigidBody>("/Tank").velocity();
  EXPECT_GT(v.z, 0.1f) << "along the missile's forward axis";
  EXPECT_NEAR(v.x, 0, 1e-3);
}

// No frame runs between the two calls, so the missile object is still there for the second one.
// Each contact alone would cost the robot 1000, as the table above shows; a second one that
// counted would make it 2000 and leave two sparks.
TEST(MissileHit, ExplodesOnceForTwoContactsInOneStep) {
  RobotWorld w;
  w.scene(kRangeScene);
  auto& missile = w.get<MissileMover>("/Missile");
  missile.Hit(w.object("/Robot"), true);
  missile.Hit(w.object("/Robot/Limb"), true);
  EXPECT_FLOAT_EQ(kTargetHealth - w.get<EnemyFireGroundedRobot>("/Robot").enemyHealth, 1000);
  EXPECT_EQ(w.countNamed("HitSpark"), 1);
}

// The ground's top is at y 0, as its centre is at -0.5 and it is 1 thick. Near stands 3 from the
// blast and Far 20. Crate puts a collider without a rigid body close to the centre, and nothing is
// asserted about it.
TEST(Blast, PushesEveryBodyInRangeUpAndAwayThenGoes) {
  RobotWorld w;
  w.scene(R"({"objects": [
    {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [100, 1, 100]}]},
    {"name": "Near", "position": [3, 0.5, 0], "components": [{"type": "BoxCollider"}, {"type": "RigidBody"}]},
    {"name": "Far", "position": [-20, 0.5, 0], "components": [{"type": "BoxCollider"}, {"type": "RigidBody"}]},
    {"name": "Crate", "tag": "Box", "position": [0, 0.5, 4], "components": [{"type": "BoxCollider"}]}]})");
  // The quaternion is written w first, so {1, 0, 0, 0} means no rotation.
  w.world().instantiate(*w.world().assets().load<engine::Template>("templates/player_blast.json"), {0, 0, 0}, {1, 0, 0, 0});
  w.frames(3);
  const glm::vec3 near = w.get<engine::RigidBody>("/Near").velocity();
  EXPECT_GT(near.x, 0.5f) << "away from the centre";
  EXPECT_GT(near.y, 0.5f) << "and up";
  // Far also lies on the ground under the simulation, so its speed need only stay within 0.2
  // rather than be exactly 0.
  EXPECT_NEAR(glm::length(w.get<engine::RigidBody>("/Far").velocity()), 0, 0.2f);
  EXPECT_EQ(w.countNamed("PlayerBlast"), 1);
  // With the 3 frames before, this makes 183 frames, a little over 3 s, by which time the blast
  // object must have removed itself.
  w.frames(180);
  EXPECT_EQ(w.countNamed("PlayerBlast"), 0);
}


// Particles and the bullet: a zombie whose particles strike the bullet, or the bullet's own
// particles striking a zombie, cost the zombie the bullet's damage; a robot struck by them
// takes nothing. Either way the bullet is gone.
const char* kParticleScene = R"({"objects": [
  {"name": "Bullet", "components": [{"type": "SphereCollider", "radius": 0.5},
     {"type": "PlayerBulletMover", "Lifetime": 100, "damage": 10.9}]},
  {"name": "Zombie", "tag": "Enemy", "position": [0, 0, 10], "components": [{"type": "BoxCollider", "size": [2, 2, 1]},
     {"type": "ZombieAI", "enemyHealth": 10000}]},
  {"name": "Robot", "tag": "Enemy", "position": [0, 0, -10], "components": [{"type": "BoxCollider", "size": [2, 2, 1]},
     {"type": "EnemyRobotShooter", "isTarget": true},
     {"type": "EnemyFireGroundedRobot", "enemyHealth": 10000, "eRS": ".:EnemyRobotShooter"}]}
]})";

struct ParticleShot {
  const char* name;
  const char* emitter;  // whose particles fly
  float towards;        // the emitter's facing about y, degrees
  float zombieLost;
  float robotLost;
};

void PrintTo(const ParticleShot& s, std::ostream* os) { *os << s.name; }

class ParticleHits : public testing::TestWithParam<ParticleShot> {};

// The rotation chooses the target: at 0 degrees particles fly along +z, at 180 along -z. The
// zombie is at z 10, the robot at z -10 and the bullet starts between them.
TEST_P(ParticleHits, OnlyAZombieTakesTheBulletsDamageAndTheBulletGoes) {
  const ParticleShot s = GetParam();
  RobotWorld w;
  w.scene(kParticleScene);
  engine::Object& from = w.object(std::string("/") + s.emitter);
  from.transform().setRotation(glm::angleAxis(glm::radians(s.towards), glm::vec3(0, 1, 0)));
  // The object is off while the emitter is added and set up, so it comes alive on setActive(true)
  // with these values in place and not with the defaults.
  from.setActive(false);
  auto& e = from.addComponent<engine::ParticleEmitter>();
  e.looping = false;
  e.rate = 0;
  // With no rate and no looping, these three are all the particles there are. With no spread they
  // fly straight ahead, and 10 units at speed 20 take about half a second of the 60 frames.
  e.burst = 3;
  e.spread = 0;
  e.speed = 20;
  from.addComponent<engine::ParticleCollision>();
  from.setActive(true);
  w.frames(60);
  // The loss must be 10.9 once, although three particles were sent; three counted hits would cost
  // 32.7. Floats near 10000 are about 0.001 apart, so rounding 9989.1 costs at most half of that
  // and stays within the tolerance.
  EXPECT_NEAR(kTargetHealth - w.get<ZombieAI>("/Zombie").enemyHealth, s.zombieLost, 1e-3);
  EXPECT_NEAR(kTargetHealth - w.get<EnemyFireGroundedRobot>("/Robot").enemyHealth, s.robotLost, 1e-3);
  EXPECT_EQ(w.countNamed("Bullet"), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, ParticleHits,
                         testing::Values(ParticleShot{"zombies_particles_strike_the_bullet", "Zombie", 180, 10.9f, 0},
                                         ParticleShot{"the_bullets_particles_strike_a_zombie", "Bullet", 0, 10.9f, 0},
                                         ParticleShot{"the_bullets_particles_strike_a_robot", "Bullet", 180, 0, 0}),
                         [](const testing::TestParamInfo<ParticleShot>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace ironshift::test
