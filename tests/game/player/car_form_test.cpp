// The car form's own rules: the volley, the wreck at zero health, the pole its nose knocks
// over, righting itself from its roof, the nitro left on when the form is left, and the weapon
// switcher's cycle.

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "enemies/enemy_robot.h"
#include "enemies/gunners.h"
#include "enemies/enemy_car.h"
#include "enemies/tank.h"
#include "level/game_manager.h"
#include "physics/rigid_body.h"
#include "car_physics/car_pedal.h"
#include "player/car_form.h"
#include "robot_world.h"

namespace ironshift::test {
namespace {

// Puts the car template in a scene with a game manager, ground, a pole and a nitro button, then
// calls the components' own methods or sets the car's velocity and steps frames to see what
// follows. Outcomes are read from counts of spawned objects by name, from health fields, and from
// transforms and active flags. The reach tests build a scene of their own with one enemy ahead,
// and the weapon switcher is tried in worlds without a car.
constexpr const char* kCarScene = R"({"objects": [
  {"name": "GM", "components": [{"type": "GameManager"}]},
  {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [400, 1, 400]}]},
  {"name": "Car", "template": "templates/form_car.json", "position": [0, 0.6, 0]},
  {"name": "Pole", "tag": "streetpool", "position": [0, 2, 9], "components": [
     {"type": "RigidBody", "isKinematic": true, "mass": 30}, {"type": "BoxCollider", "size": [0.4, 4, 0.4]}]},
  {"name": "Pad", "children": [{"name": "Gas", "components": [{"type": "CarPedal"}]}]},
  {"name": "Nitro", "components": [{"type": "noscontroller", "_gas": "/Pad/Gas", "_windeffect": "/Car/Wind",
     "_trails": ["/Car/TrailL", "/Car/TrailR"]}]}
]})";

struct CarFormTest : ::testing::Test {
  RobotWorld w;
  void SetUp() override { w.scene(kCarScene); }
};

TEST_F(CarFormTest, OneVolleyIsTwoBulletsAndTwoFlashesAndTheNoseFiresOne) {
  w.get<PlayerCarController>("/Car").FireBullet(false);
  EXPECT_EQ(w.countNamed("CarBullet"), 2);
  EXPECT_EQ(w.countNamed("MuzzleFlash"), 2);
  // A few frames let the bullets move and meet whatever is in their way; one that struck the car
  // would be missing from the count.
  w.frames(3);
  EXPECT_EQ(w.countNamed("CarBullet"), 2) << "the bullets leave clear of the car's own body";
  w.get<FormulaCollide>("/Car/Nose").FireBullet(true);
  EXPECT_TRUE(w.get<FormulaCollide>("/Car/Nose").lastFire());
  // The nose fires a CarShell, so the count of twin-gun bullets must not change.
  EXPECT_EQ(w.countNamed("CarBullet"), 2);
  EXPECT_EQ(w.countNamed("CarShell"), 1);
  // 70 frames at 60 a second are about 1.17 s, just past a flash's life.
  w.frames(70);
  EXPECT_EQ(w.countNamed("MuzzleFlash"), 0) << "a flash lasts a second";
}

// What each of the car's attacks reaches: the twin guns' bullets and the nose's shell each hurt
// a robot, the shell hurts a turret, and the body runs over a foot soldier, a droid and a tank.
enum class CarAttack { Guns, Shell, Ram };

// One row per pairing of attack and enemy. The health key has to suit the template, since it
// selects which component is read.
struct CarReach {
  const char* name;
  const char* enemy;  // template, placed ahead of the car
  CarAttack attack;
  const char* health; // the field that must drop
};

void PrintTo(const CarReach& c, std::ostream* os) { *os << c.name; }

std::string carReachName(const ::testing::TestParamInfo<CarReach>& info) { return info.param.name; }

class CarReachTest : public ::testing::TestWithParam<CarReach> {};

// Maps a row's key to the component that holds the health. The robot's is searched for in its
// children too, the others on the object itself. Any key not listed is read as a tank, and the
// component found is dereferenced unchecked, so a new kind of enemy needs its own branch here.
float healthOf(engine::Object& o, const std::string& field) {
  if (field == "robot") return o.getComponentInChildren<EnemyFireGroundedRobot>()->enemyHealth;
  if (field == "turret") return o.getComponent<TurretFireGrounded>()->enemyHealth;
  if (field == "gunner") return o.getComponent<EnemyFireGrounded>()->enemyHealth;
  if (field == "droid") return o.getComponent<CarDamageAi>()->health;
  return o.getComponent<EnemyTank>()->tankHealth;
}

TEST_P(CarReachTest, TheEnemyAheadLosesHealth) {
  const CarReach& c = GetParam();
  RobotWorld w;
  w.scene(std::string(R"({"objects": [
    {"name": "GM", "components": [{"type": "GameManager"}]},
    {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [400, 1, 400]}]},
    {"name": "Car", "template": "templates/form_car.json", "position": [0, 0.6, 0]},
    {"name": "Foe", "template": ")") + c.enemy + R"(", "position": [0, 0, 16], "rotation": [0, 180, 0]}]})");
  // Half a second for car and enemy to settle, so that the starting health is read before any
  // attack.
  w.frames(30);
  // A handle rather than a reference, because the attack may destroy the enemy in the middle of
  // the loop and the handle then tests false.
  engine::Handle<engine::Object> foe(&w.object("/Foe"));
  const float before = healthOf(*foe, c.health);
  float after = before;
  // Stops at the first loss of health, or after 180 frames, which is 3 s. A ram at 10 units a
  // second covers the 16 units between them in about 96 frames.
  for (int i = 0; i < 180 && foe && after == before; ++i) {
    if (c.attack == CarAttack::Ram) {
      // Set again on each frame so that friction and contacts cannot bring the car to a halt
      // before it reaches the enemy.
      w.get<engine::RigidBody>("/Car").setVelocity({0, 0, 10});
    } else if (i % 30 == 0) {
      // A shot every 30 frames gives up to six tries, at frames 0, 30 and so on to 150, so one
      // miss does not decide the result.
      if (c.attack == CarAttack::Guns) w.get<PlayerCarController>("/Car").FireBullet(true);
      if (c.attack == CarAttack::Shell) w.get<FormulaCollide>("/Car/Nose").FireBullet(true);
    }
    w.frames(1);
    after = foe ? healthOf(*foe, c.health) : 0;  // a wreck replaces it at once
  }
  EXPECT_LT(after, before);
}

INSTANTIATE_TEST_SUITE_P(Attacks, CarReachTest,
                         ::testing::Values(
                             CarReach{"GunsOnARobot", "templates/enemy_robot.json", CarAttack::Guns, "robot"},
                             CarReach{"ShellOnARobot", "templates/enemy_robot.json", CarAttack::Shell, "robot"},
                             CarReach{"ShellOnATurret", "templates/enemy_turret.json", CarAttack::Shell, "turret"},
                             CarReach{"RunOverAGunner", "templates/enemy_gunner.json", CarAttack::Ram, "gunner"},
                             CarReach{"RunOverADroid", "templates/enemy_droid.json", CarAttack::Ram, "droid"},
                             CarReach{"RunOverATank", "templates/enemy_tank.json", CarAttack::Ram, "tank"}),
                         carReachName);

TEST_F(CarFormTest, AtZeroHealthTheWreckReplacesTheCarInThatFrame) {
  w.frames(2);
  // Half a point is still alive: the wreck must wait for zero itself, not for a value that would
  // round down to it.
  GameManager::instance->playerHealth = 0.5f;
  w.frames(1);
  EXPECT_EQ(w.countNamed("CarWreck"), 0);
  GameManager::instance->playerHealth = 0;
  w.frames(1);
  EXPECT_EQ(w.countNamed("CarWreck"), 1);
  EXPECT_EQ(w.world().find("/Car"), nullptr) << "gone at the end of that frame";
  // More frames with health still at zero would show a wreck being spawned again and again.
  w.frames(3);
  EXPECT_EQ(w.countNamed("CarWreck"), 1) << "one wreck only";
}

TEST_F(CarFormTest, TheNoseKnocksAStreetPoleOver) {
  w.frames(30);
  for (int i = 0; i < 120; ++i) {
    // 8 units a second for 120 frames is up to 16 units, well past the pole at z = 9.
    w.get<engine::RigidBody>("/Car").setVelocity({0, 0, 8});  // driven by hand: its pedals are unset here
    w.frames(1);
  }
  auto& pole = w.get<engine::RigidBody>("/Pole");
  // The scene makes the pole kinematic, so it can tip only once the hit has handed it over to
  // physics.
  EXPECT_FALSE(pole.isKinematic);
  // An up.y of 0.99 is a lean of about 8 degrees.
  EXPECT_LT(w.object("/Pole").transform().up().y, 0.99f) << "it tips under physics";
}

// Dropped on its roof facing along +x: it lies there a while, then is back on its wheels
// facing the same way, and stays so.
TEST_F(CarFormTest, OnItsRoofItIsSetBackOnItsWheelsFacingTheSameWay) {
  engine::Object& car = w.object("/Car");
  const glm::quat facingX = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  // The roll about the car's own z applies first and the yaw after it, so the nose points along +x
  // while the roof faces down.
  car.transform().setRotation(facingX * glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 0, 1)));
  car.transform().setPosition({0, 1.5f, 0});
  w.frames(60);
  EXPECT_LT(car.transform().up().y, -0.9f) << "a second on its roof is not yet enough";
  // Three seconds in all by now, so the righting has to come somewhere between the first second
  // and the third.
  w.frames(120);
  EXPECT_GT(car.transform().up().y, 0.99f);
  EXPECT_GT(car.transform().forward().x, 0.99f);
  // Two more seconds catch a car that is set upright but topples again on landing.
  w.frames(120);
  EXPECT_GT(car.transform().up().y, 0.99f) << "it lands on its wheels";
  EXPECT_NEAR(car.transform().position().x, 0.0f, 0.5f) << "where it lay";
}

TEST_F(CarFormTest, NitroOnAndOffAndLeftOnWhenTheFormIsLeft) {
  auto& nos = w.get<noscontroller>("/Nitro");
  auto& gas = w.get<car_physics::CarPedal>("/Pad/Gas");
  nos.mouseDown();
  EXPECT_TRUE(gas.pressing);
  EXPECT_TRUE(w.object("/Car/Wind").activeSelf());
  nos.mouseUp();
  EXPECT_FALSE(gas.pressing);
  EXPECT_FALSE(w.object("/Car/TrailL").activeSelf());
  nos.mouseDown();
  // Deactivated while still pressed, with no mouseUp: the gas is let go by the deactivation alone.
  w.object("/Nitro").setActive(false);
  EXPECT_FALSE(gas.pressing) << "leaving the form lets the gas go";
  EXPECT_TRUE(w.object("/Car/Wind").activeSelf()) << "wind and trails stay as they were";
  EXPECT_TRUE(w.object("/Car/TrailR").activeSelf());
}

TEST(WeaponSwitch, CyclesOverAllButTheLastElevenChildren) {
  struct Case {
    int children;
    std::vector<int> seen;  // the selection after each switch
  };
  // With 14 children, 14 - 11 = 3 take part, so the selection runs 1, 2, 0, 1. With 12 only the
  // first is left and each switch returns to 0. With 3 the count would be negative, and the
  // selection still stays at 0.
  for (const Case& c : {Case{14, {1, 2, 0, 1}}, Case{12, {0, 0}}, Case{3, {0}}}) {
    RobotWorld w;
    std::string kids;
    for (int i = 0; i < c.children; ++i) kids += std::string(i ? "," : "") + "{\"name\": \"W" + std::to_string(i) + "\"}";
    w.scene(R"({"objects": [{"name": "Guns", "components": [{"type": "weaponswitch"}], "children": [)" + kids + "]}]}");
    auto& sw = w.get<weaponswitch>("/Guns");
    // The first weapon is shown before any switch.
    EXPECT_TRUE(w.object("/Guns/W0").activeSelf());
    EXPECT_FALSE(w.object("/Guns/W1").activeSelf());
    for (int expected : c.seen) {
      sw.SwitchWeapon();
      // The frame lets the new selection reach the children's active flags before they are
      // checked.
      w.frames(1);
      EXPECT_EQ(sw.selectedweapon, expected) << c.children << " children";
      EXPECT_TRUE(w.object("/Guns/W" + std::to_string(expected)).activeSelf()) << c.children << " children";
    }
  }
}

}  // namespace
}  // namespace ironshift::test
