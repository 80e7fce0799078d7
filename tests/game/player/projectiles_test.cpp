// The player's projectiles, beam and shields: what each does to each kind of target by tag and
// damage component, the missile's explosion, and the blast's push.

#include <string>

#include <gtest/gtest.h>

#include "enemies/enemy_robot.h"
#include "enemies/gunners.h"
#include "level/game_manager.h"
#include "physics/collider.h"
#include "physics/rigid_body.h"
#include "player/projectiles.h"
#include "robot_world.h"

namespace ironshift::test {
namespace {

constexpr float kFull = 10000;

// One hitter of each kind and one target of each kind, far apart so nothing touches by itself.
const char* kScene = R"({"objects": [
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

enum class Contact { Solid, Trigger };

struct Shot {
  const char* hitter;
  const char* target;  // a path
  Contact contact;
  float robotDamage;   // taken by /Robot
  float turretDamage;  // taken by /Turret
  float playerDamage;  // taken by the level's player health
  int effects;         // explosions made
  bool hitterGone;
};

void PrintTo(const Shot& s, std::ostream* os) { *os << s.hitter << " on " << s.target; }

class ProjectileHits : public testing::TestWithParam<Shot> {};

TEST_P(ProjectileHits, EachHitterHurtsByTagAndComponent) {
  const Shot s = GetParam();
  RobotWorld w;
  w.scene(kScene);
  engine::Object& hitter = w.object(std::string("/") + s.hitter);
  engine::Object& target = w.object(s.target);
  if (auto* bullet = hitter.getComponent<PlayerBulletMover>()) {
    bullet->Hit(target);
  } else if (auto* missile = hitter.getComponent<MissileMover>()) {
    missile->Hit(target, s.contact == Contact::Solid);
  } else {
    auto* collider = target.getComponent<engine::Collider>();
    ASSERT_NE(collider, nullptr);
    for (auto& c : hitter.components()) c->onTriggerEnter(*collider);
  }
  // Health of 10000 keeps about 3 decimals in a float.
  EXPECT_NEAR(kFull - w.get<EnemyFireGroundedRobot>("/Robot").enemyHealth, s.robotDamage, 1e-2);
  EXPECT_NEAR(kFull - w.get<TurretFireGrounded>("/Turret").enemyHealth, s.turretDamage, 1e-2);
  EXPECT_FLOAT_EQ(100 - GameManager::instance->playerHealth, s.playerDamage);
  EXPECT_FLOAT_EQ(w.get<EnemyFireGroundedRobot>("/Untagged").enemyHealth, kFull);
  EXPECT_EQ(w.countNamed("HitSpark"), s.effects);
  w.frames(1);
  EXPECT_EQ(w.world().find(std::string("/") + s.hitter) == nullptr, s.hitterGone);
}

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
      std::string name = std::string(p.param.hitter) + "_" + (p.param.target + 1) +
                         (p.param.contact == Contact::Solid ? "_solid" : "_trigger");
      for (char& c : name)
        if (c == '/') c = '_';
      return name;
    });

TEST(MissileHit, ExplodesOnceForTwoContactsInOneStep) {
  RobotWorld w;
  w.scene(kScene);
  auto& missile = w.get<MissileMover>("/Missile");
  missile.Hit(w.object("/Robot"), true);
  missile.Hit(w.object("/Robot/Limb"), true);
  EXPECT_FLOAT_EQ(kFull - w.get<EnemyFireGroundedRobot>("/Robot").enemyHealth, 1000);
  EXPECT_EQ(w.countNamed("HitSpark"), 1);
}

TEST(Blast, PushesEveryBodyInRangeUpAndAwayThenGoes) {
  RobotWorld w;
  w.scene(R"({"objects": [
    {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [100, 1, 100]}]},
    {"name": "Near", "position": [3, 0.5, 0], "components": [{"type": "BoxCollider"}, {"type": "RigidBody"}]},
    {"name": "Far", "position": [-20, 0.5, 0], "components": [{"type": "BoxCollider"}, {"type": "RigidBody"}]},
    {"name": "Crate", "tag": "Box", "position": [0, 0.5, 4], "components": [{"type": "BoxCollider"}]}]})");
  w.world().instantiate(*w.world().assets().load<engine::Template>("templates/player_blast.json"), {0, 0, 0}, {1, 0, 0, 0});
  w.frames(3);
  const glm::vec3 near = w.get<engine::RigidBody>("/Near").velocity();
  EXPECT_GT(near.x, 0.5f) << "away from the centre";
  EXPECT_GT(near.y, 0.5f) << "and up";
  EXPECT_NEAR(glm::length(w.get<engine::RigidBody>("/Far").velocity()), 0, 0.2f);
  EXPECT_EQ(w.countNamed("PlayerBlast"), 1);
  w.frames(180);
  EXPECT_EQ(w.countNamed("PlayerBlast"), 0);
}

}  // namespace
}  // namespace ironshift::test
