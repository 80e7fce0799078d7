// The rest of the enemies' rules that scenario scripts cannot reach: hits that arrive only as
// the weapons' message with its owner, contact damage by tag for the vehicles, tanks and
// civilians, and the armed vehicles' explosion.

#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "enemies/car_damage.h"
#include "enemies/civilians.h"
#include "enemies/contact_damage.h"
#include "enemies/flying_dragon.h"
#include "enemies/tank.h"
#include "enemies/traffic_damage.h"
#include "level/ui_manager.h"
#include "model/renderer.h"
#include "physics/collider.h"
#include "physics/rigid_body.h"
#include "physics/shape_colliders.h"
#include "robot_world.h"
#include "weapons/damage_message.h"

namespace ironshift::test {
namespace {

// Contact handlers are called by hand first and must leave health at 10. Then one weapon message
// kills the dragon, and a second one, sent while it falls, shows that the death work is not
// repeated.
TEST(FlyingDragon, OnlyTheWeaponsMessageHurtsItAndItDiesOnce) {
  RobotWorld w;
  w.scene(R"({"objects": [
    {"name": "UIManager", "components": [{"type": "UIManager"}]},
    {"name": "Gun"},
    {"name": "Dragon", "tag": "Enemy", "components": [{"type": "BoxCollider"},
       {"type": "DragonArtificialIntelligence", "missileai": "Mouth"},
       {"type": "DamageManager_Dragon", "dragonartificial": ".:DragonArtificialIntelligence", "health": 10,
        "rewardpoint": 400, "healthCanvas": "Bar"}],
     "children": [{"name": "Mouth"}, {"name": "Bar"}]},
    {"name": "Striker", "components": [{"type": "CombatDamage", "damage": 1000}, {"type": "Destroy"}]}]})");
  auto& dragon = w.get<DamageManager_Dragon>("/Dragon");
  // Contact damage passes it by: it is an "Enemy" with no gunner or robot health.
  w.get<CombatDamage>("/Striker").onTriggerEnter(w.collider("/Dragon"));
  // No physics step produces this contact, so the test fills in both the collider and the object
  // before handing it to the handler.
  engine::Collision touch;
  touch.collider = &w.collider("/Dragon");
  touch.object = &w.object("/Dragon");
  w.get<Destroy>("/Striker").onCollisionEnter(touch);
  EXPECT_FLOAT_EQ(dragon.health, 10);

  // The hit is larger than the health left: 10 - 15 = -5. The expectation below pins that health
  // is not clamped at zero on death.
  const weapons::DamageRecord hit{15, &w.object("/Gun")};
  EXPECT_EQ(weapons::sendApplyDamage(w.object("/Dragon"), hit), 1);
  EXPECT_FLOAT_EQ(dragon.health, -5);
  EXPECT_TRUE(dragon.isDead);
  EXPECT_EQ(UIManager::instance->currentPoints, 400);
  EXPECT_FALSE(w.object("/Dragon/Mouth").activeSelf());
  EXPECT_FALSE(w.object("/Dragon/Bar").activeSelf());
  EXPECT_FALSE(w.get<DragonArtificialIntelligence>("/Dragon").enabled());
  // The scene gives the dragon no RigidBody, so finding one here means that dying added it. The
  // lookup is asserted because the next checks dereference the pointer.
  auto* body = w.object("/Dragon").getComponent<engine::RigidBody>();
  ASSERT_NE(body, nullptr) << "it falls";
  EXPECT_FLOAT_EQ(body->mass, 80);
  // A kinematic body would ignore gravity, so this must be false for the fall to happen.
  EXPECT_FALSE(body->isKinematic);
  // More hits while it falls change nothing; 3 s later it is gone.
  weapons::sendApplyDamage(w.object("/Dragon"), hit);
  // A second reward would bring the total to 800.
  EXPECT_EQ(UIManager::instance->currentPoints, 400);
  // At 60 frames a second this is about 3.08 s, a few frames past the 3 s delay.
  w.frames(185);
  EXPECT_EQ(w.countNamed("Dragon"), 0);
}

TEST(TrafficDamage, TheMessageRecordsWhoHitTheCar) {
  RobotWorld w;
  w.scene(R"({"objects": [
    {"name": "Gun"},
    {"name": "Car", "tag": "TrafficCar", "components": [{"type": "DamageManager"}]},
    {"name": "Van", "tag": "TrafficCar", "components": [{"type": "DamageManager_TrafficCar"}]}]})");
  // The scene sets no HP for the car, so the 70 expected below also pins a starting value of 100:
  // 100 - 30 = 70.
  weapons::sendApplyDamage(w.object("/Car"), {30, &w.object("/Gun")});
  auto& car = w.get<DamageManager>("/Car");
  EXPECT_EQ(car.HP, 70);
  // Compared by address: the record must lead back to the very object named as the hit's owner.
  EXPECT_EQ(car.LatestHit.get(), &w.object("/Gun"));
  EXPECT_TRUE(w.object("/Car").activeSelf());
  // Its hit points are nothing from the start: the first hit of any size wrecks it.
  EXPECT_EQ(w.get<DamageManager_TrafficCar>("/Van").HP, 0);
  weapons::sendApplyDamage(w.object("/Van"), {1, &w.object("/Gun")});
  // The wrecked van is switched off rather than removed at once, so its path still resolves here.
  EXPECT_FALSE(w.object("/Van").activeSelf());
}

// One striking touch per case: what it reaches by the tag (or name) of what it touched.
struct StrikeCase {
  // Also used as the suffix of the generated test's name, so it must be unique and made only of
  // characters GoogleTest accepts there.
  const char* name;
  const char* touched;
  // Health expected after the strike of 15: 85 for the one that was reached, 100 for those that
  // were not.
  float car, sensorCar, tank;
  bool civilianRuns;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// StrikeCase. Failures then show the case in words instead of raw bytes.
void PrintTo(const StrikeCase& c, std::ostream* os) { *os << c.name << " (touching " << c.touched << ")"; }

class CombatDamageStrikes : public testing::TestWithParam<StrikeCase> {};

// Every case builds all four targets and checks each of them, so a strike that reaches the wrong
// one fails as surely as one that reaches nothing.
TEST_P(CombatDamageStrikes, ReachTheHealthBehindWhatTheyTouch) {
  const StrikeCase& c = GetParam();
  RobotWorld w;
  w.scene(R"({"objects": [
    {"name": "Striker", "components": [{"type": "CombatDamage", "damage": 15}]},
    {"name": "Car", "tag": "TrafficCar", "components": [{"type": "BoxCollider"}, {"type": "CarDamageNew", "health": 100}]},
    {"name": "Sensed", "components": [{"type": "CarDamageNew", "health": 100}],
     "children": [{"name": "Player Sensor", "components": [{"type": "BoxCollider", "isTrigger": true}]}]},
    {"name": "Tank", "tag": "EnemyTank", "components": [{"type": "BoxCollider"}, {"type": "EnemyTank", "tankHealth": 100}]},
    {"name": "Civilian", "tag": "Civilian", "components": [{"type": "BoxCollider"}, {"type": "Animator"},
       {"type": "CiviliansAI", "myAnim": ".:Animator"}]}]})");
  w.get<CombatDamage>("/Striker").onTriggerEnter(w.collider(c.touched));
  EXPECT_FLOAT_EQ(w.get<CarDamageNew>("/Car").health, c.car);
  // The touched collider sits on the untagged child "Player Sensor" while the health is on its
  // parent, so the damage has to travel up from the sensor to the car.
  EXPECT_FLOAT_EQ(w.get<CarDamageNew>("/Sensed").health, c.sensorCar);
  EXPECT_FLOAT_EQ(w.get<EnemyTank>("/Tank").tankHealth, c.tank);
  // The run is read from its pending "EndRun" call: a startled civilian has one scheduled, an
  // untouched one does not.
  EXPECT_EQ(w.object("/Civilian").getComponent<CiviliansAI>()->isInvoking("EndRun"), c.civilianRuns);
}

INSTANTIATE_TEST_SUITE_P(ByTarget, CombatDamageStrikes,
                         testing::Values(StrikeCase{"TrafficCar", "/Car", 85, 100, 100, false},
                                         StrikeCase{"SensorOfACar", "/Sensed/Player Sensor", 100, 85, 100, false},
                                         StrikeCase{"Tank", "/Tank", 100, 100, 85, false},
                                         StrikeCase{"Civilian", "/Civilian", 100, 100, 100, true}),
                         [](const testing::TestParamInfo<StrikeCase>& i) { return std::string(i.param.name); });

// Both vehicles start at 150 and must end at 50, so a single contact costs 100 and leaves them
// damaged but above zero.
TEST(DestroyHazard, WrecksParkedCarsAndTanksAndStartlesCivilians) {
  RobotWorld w;
  w.scene(R"({"objects": [
    {"name": "Hazard", "components": [{"type": "Destroy"}]},
    {"name": "Parked", "tag": "Car", "components": [{"type": "BoxCollider"}, {"type": "RigidBody"},
       {"type": "CarDamage", "health": 150}]},
    {"name": "Tank", "tag": "EnemyTank", "components": [{"type": "BoxCollider"}, {"type": "EnemyTank", "tankHealth": 150}]},
    {"name": "Civilian", "tag": "Civilian", "components": [{"type": "BoxCollider"}, {"type": "CiviliansAI"}]}]})");
  auto& hazard = w.get<Destroy>("/Hazard");
  // One hazard strikes all three in turn, which also shows that it is not used up by its first
  // contact.
  for (const char* path : {"/Parked", "/Tank", "/Civilian"}) {
    engine::Collision c;
    c.collider = &w.collider(path);
    c.object = &w.object(path);
    hazard.onCollisionEnter(c);
  }
  EXPECT_FLOAT_EQ(w.get<CarDamage>("/Parked").health, 50);
  EXPECT_FLOAT_EQ(w.get<EnemyTank>("/Tank").tankHealth, 50);
  EXPECT_TRUE(w.get<CiviliansAI>("/Civilian").isInvoking("IncreaseSpeed"));
}

// The tower's BlastLocation points at an object at x = 50 while the tower stands at x = 5, so the
// position of the spark tells which of the two was used.
TEST(ArmedVehicles, ATowerGunExplodesWhereItStandsAndAVehicleLeavesAWreck) {
  RobotWorld w;
  w.scene(R"({"objects": [
    {"name": "Tower", "position": [5, 0, 0], "components": [{"type": "BoxCollider"},
       {"type": "MuscleCarHealthFunctionality", "EnemyHealth": 50, "TowerGun": true, "HealthCanvas": "Bar",
        "BodyCollider": ".:BoxCollider", "BlastObject": "templates/fx_hit_spark.json", "BlastLocation": "/Elsewhere"}],
     "children": [{"name": "Bar"}]},
    {"name": "Elsewhere", "position": [50, 0, 0]},
    {"name": "Car", "children": [{"name": "Turret", "tag": "Vehicle", "components": [{"type": "BoxCollider"},
       {"type": "MuscleCarHealthFunctionality", "EnemyHealth": 50, "DestroyedCar": "templates/enemy_car_wreck.json"}]}],
     "components": [{"type": "Renderer"}]}]})");
  auto& tower = w.get<MuscleCarHealthFunctionality>("/Tower");
  // 50 - 20 leaves 30, so the tower lives. The next hit of 30 brings it to exactly 0, which
  // already counts as dead.
  tower.ReduceEnemyHealth(20);
  EXPECT_FALSE(tower.Dead);
  tower.ReduceEnemyHealth(30);
  EXPECT_TRUE(tower.Dead);
  EXPECT_FALSE(w.object("/Tower/Bar").activeSelf());
  EXPECT_FALSE(w.get<engine::BoxCollider>("/Tower").enabled());
  // This count also guards the loop below, which would pass without checking anything if no spark
  // existed.
  EXPECT_EQ(w.countNamed("HitSpark"), 1);
  w.world().forEachObject([](engine::Object& o) {
    if (o.name() == "HitSpark") {
      EXPECT_FLOAT_EQ(o.transform().position().x, 5) << "a tower gun blows up where it is";
    }
  });
  // The dead tower stays in the world for a while, so the reference is still good here. It must
  // not be used after the long run of frames at the end.
  tower.ReduceEnemyHealth(30);
  EXPECT_EQ(w.countNamed("HitSpark"), 1) << "a dead one ignores hits";

  // The health is on the turret but the Renderer is on its parent, so the death has to reach up to
  // the root to hide the car.
  w.get<MuscleCarHealthFunctionality>("/Car/Turret").ReduceEnemyHealth(60);
  EXPECT_FALSE(w.get<engine::Renderer>("/Car").enabled()) << "the root's look is hidden";
  EXPECT_EQ(w.countNamed("CarWreck"), 1);
  // The turret's removal is checked only after a frame has run, not straight after the killing
  // hit.
  w.frames(1);
  EXPECT_EQ(w.countNamed("Turret"), 0);
  // With the frame above this makes 151 frames, just over 2.5 s at 60 frames a second.
  w.frames(150);
  EXPECT_EQ(w.countNamed("Tower"), 0) << "gone 2.5 s after it blew up";
}

}  // namespace
}  // namespace ironshift::test
