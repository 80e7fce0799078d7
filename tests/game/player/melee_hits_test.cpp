// The melee hit components: the damage each blow does to each kind of target, which blows leave
// a hit effect, and the tests the blows make on tags and damage components.

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "enemies/car_damage.h"
#include "enemies/enemy_robot.h"
#include "enemies/gunners.h"
#include "enemies/traffic_damage.h"
#include "physics/collider.h"
#include "player/melee_hits.h"
#include "robot_world.h"

namespace ironshift::test {
namespace {

constexpr float kFull = 10000;

// One volume of each hit component and one target of each kind, the robots already engaged.
const char* kScene = R"({"objects": [
  {"name": "Punch", "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "PunchEffect"}]},
  {"name": "Kick", "components": [{"type": "BoxCollider", "isTrigger": true},
     {"type": "KickEffect", "effect": "templates/fx_hit_spark.json"}]},
  {"name": "Jump", "components": [{"type": "BoxCollider", "isTrigger": true},
     {"type": "jumpattack", "effect": "templates/fx_hit_spark.json"}]},
  {"name": "Crouch", "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "croushingdamage"}]},
  {"name": "Panther", "components": [{"type": "BoxCollider", "isTrigger": true},
     {"type": "Pantherpunch", "effect": "templates/fx_hit_spark.json"}]},
  {"name": "Robot", "tag": "Enemy", "position": [0, 0, 500], "components": [{"type": "BoxCollider"},
     {"type": "EnemyRobotShooter", "isTarget": true},
     {"type": "EnemyFireGroundedRobot", "enemyHealth": 10000, "eRS": ".:EnemyRobotShooter"}]},
  {"name": "Turret", "tag": "Enemy", "position": [0, 0, 600], "components": [{"type": "BoxCollider"},
     {"type": "TurretFireGrounded", "enemyHealth": 10000}]},
  {"name": "Bare", "tag": "Enemy", "position": [0, 0, 700], "components": [{"type": "BoxCollider"}]},
  {"name": "RobotAsCar", "tag": "TrafficCar", "position": [0, 0, 800], "components": [{"type": "BoxCollider"},
     {"type": "EnemyRobotShooter", "isTarget": true},
     {"type": "EnemyFireGroundedRobot", "enemyHealth": 10000, "eRS": ".:EnemyRobotShooter"}]},
  {"name": "Untagged", "position": [0, 0, 900], "components": [{"type": "BoxCollider"},
     {"type": "EnemyRobotShooter", "isTarget": true},
     {"type": "EnemyFireGroundedRobot", "enemyHealth": 10000, "eRS": ".:EnemyRobotShooter"}]},
  {"name": "Traffic", "tag": "TrafficCar", "position": [0, 0, 1000], "components": [{"type": "BoxCollider"},
     {"type": "DamageManager", "tempHp": 10000}]},
  {"name": "Vehicle", "tag": "Vehicle", "position": [0, 0, 1100], "components": [{"type": "BoxCollider"},
     {"type": "CarDamageNew", "health": 10000}]}
]})";

struct Blow {
  const char* volume;
  const char* target;
  float robotDamage;   // taken by the target's EnemyFireGroundedRobot
  float turretDamage;  // taken by the target's TurretFireGrounded
  int effects;         // hit effects made
  int trafficDamage = 0;     // taken by the target's DamageManager (a traffic car)
  float vehicleDamage = 0;   // taken by the target's CarDamageNew (an enemy vehicle)
};

void PrintTo(const Blow& b, std::ostream* os) { *os << b.volume << " on " << b.target; }

class MeleeHits : public testing::TestWithParam<Blow> {};

TEST_P(MeleeHits, EachBlowHurtsByTagAndComponent) {
  const Blow b = GetParam();
  RobotWorld w;
  w.scene(kScene);
  engine::Object& volume = w.object(std::string("/") + b.volume);
  engine::Object& target = w.object(std::string("/") + b.target);
  auto* collider = target.getComponent<engine::Collider>();
  ASSERT_NE(collider, nullptr);
  for (auto& c : volume.components()) c->onTriggerEnter(*collider);

  if (auto* robot = target.getComponent<EnemyFireGroundedRobot>()) {
    EXPECT_FLOAT_EQ(kFull - robot->enemyHealth, b.robotDamage);
  }
  if (auto* turret = target.getComponent<TurretFireGrounded>()) {
    EXPECT_FLOAT_EQ(kFull - turret->enemyHealth, b.turretDamage);
  }
  if (auto* car = target.getComponent<DamageManager>()) {
    EXPECT_EQ(static_cast<int>(kFull) - car->HP, b.trafficDamage);
  }
  if (auto* vehicle = target.getComponent<CarDamageNew>()) {
    EXPECT_FLOAT_EQ(kFull - vehicle->health, b.vehicleDamage);
  }
  EXPECT_EQ(w.countNamed("HitSpark"), b.effects);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MeleeHits,
    testing::Values(
        // The basic punch: robots only, no effect.
        Blow{"Punch", "Robot", 250, 0, 0}, Blow{"Punch", "Turret", 0, 0, 0}, Blow{"Punch", "Bare", 0, 0, 0},
        // The kick: 50 to a robot, 100 to a turret, an effect on both; a "TrafficCar" is never
        // treated as an enemy, whatever it carries.
        Blow{"Kick", "Robot", 50, 0, 1}, Blow{"Kick", "Turret", 0, 100, 1}, Blow{"Kick", "Bare", 0, 0, 0},
        Blow{"Kick", "RobotAsCar", 0, 0, 0},
        // The flying punch: 1000 to a robot, and its effect on every "Enemy", even a bare one.
        Blow{"Jump", "Robot", 1000, 0, 1}, Blow{"Jump", "Turret", 0, 0, 1}, Blow{"Jump", "Bare", 0, 0, 1},
        // The crouch shock: 200 to a robot, nothing else here.
        Blow{"Crouch", "Robot", 200, 0, 0}, Blow{"Crouch", "Turret", 0, 0, 0},
        // The beast's blow: 100 to a robot, 50 to a turret, an effect on both.
        Blow{"Panther", "Robot", 100, 0, 1}, Blow{"Panther", "Turret", 0, 50, 1}, Blow{"Panther", "Bare", 0, 0, 0},
        // Without the "Enemy" tag a robot is no target for any blow.
        Blow{"Punch", "Untagged", 0, 0, 0}, Blow{"Kick", "Untagged", 0, 0, 0}, Blow{"Jump", "Untagged", 0, 0, 0},
        Blow{"Crouch", "Untagged", 0, 0, 0}, Blow{"Panther", "Untagged", 0, 0, 0},
        // Traffic cars: the punch takes 100, every heavier blow wrecks one outright; only the
        // crouch shock reaches an enemy vehicle.
        Blow{"Punch", "Traffic", 0, 0, 0, 100}, Blow{"Kick", "Traffic", 0, 0, 0, 1000},
        Blow{"Jump", "Traffic", 0, 0, 0, 1000}, Blow{"Crouch", "Traffic", 0, 0, 0, 1000},
        Blow{"Panther", "Traffic", 0, 0, 0, 1000}, Blow{"Crouch", "Vehicle", 0, 0, 0, 0, 100},
        Blow{"Punch", "Vehicle", 0, 0, 0}, Blow{"Kick", "Vehicle", 0, 0, 0}, Blow{"Panther", "Vehicle", 0, 0, 0}),
    [](const testing::TestParamInfo<Blow>& p) { return std::string(p.param.volume) + "_" + p.param.target; });

TEST(MeleeHitsOnce, EveryEntryIsOneBlowPerCollider) {
  // A robot with two colliders in the volume is hit once by each.
  RobotWorld w;
  w.scene(R"({"objects": [
    {"name": "Kick", "components": [{"type": "BoxCollider", "isTrigger": true}, {"type": "KickEffect"}]},
    {"name": "Robot", "tag": "Enemy", "components": [{"type": "BoxCollider"}, {"type": "CapsuleCollider"},
       {"type": "EnemyRobotShooter", "isTarget": true},
       {"type": "EnemyFireGroundedRobot", "enemyHealth": 1000, "eRS": ".:EnemyRobotShooter"}]}]})");
  auto& kick = w.get<KickEffect>("/Kick");
  for (auto* c : w.object("/Robot").getComponents<engine::Collider>()) kick.onTriggerEnter(*c);
  EXPECT_FLOAT_EQ(w.get<EnemyFireGroundedRobot>("/Robot").enemyHealth, 900);
}

TEST(CrouchShock, RemovesItselfAtTheEndOfItsClip) {
  RobotWorld w;
  w.scene(R"({"objects": [{"name": "Shock", "components": [{"type": "croushingdamage"}]},
                          {"name": "Visual", "components": [{"type": "croucheffectdestroy"}]}]})");
  w.get<croushingdamage>("/Shock").Destroy();
  w.get<croucheffectdestroy>("/Visual").Destroy();
  EXPECT_NE(w.world().find("/Shock"), nullptr) << "destroys take effect at the end of the frame";
  w.frames(1);
  EXPECT_EQ(w.world().find("/Shock"), nullptr);
  EXPECT_EQ(w.world().find("/Visual"), nullptr);
}

}  // namespace
}  // namespace ironshift::test
