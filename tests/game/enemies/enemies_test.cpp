// The enemies' smaller rules: the weapons' damage adapters, the aim points, the enemy bullet,
// contact damage and the world-space health bar.

#include <string>

#include <gtest/gtest.h>

#include "enemies/aim_point.h"
#include "enemies/contact_damage.h"
#include "enemies/enemy_robot.h"
#include "enemies/fill_bar.h"
#include "enemies/gunners.h"
#include "level/game_manager.h"
#include "minimap/minimap_marker.h"
#include "physics/collider.h"
#include "robot_world.h"
#include "weapons/damage_message.h"

namespace ironshift::test {
namespace {

// A hit travels from sendApplyDamage to the adapter on the struck object, and from there to the
// health component its enmy field refers to. The return value counts the receivers, so the bare
// wall gives 0. The robot carries a shooter with isTarget set because a robot without the player
// in its sights takes no damage.
TEST(DamageAdapters, TheWeaponsHitMessageReachesRobotAndTurretHealth) {
  RobotWorld w;
  w.scene(R"({"objects": [
    {"name": "Gun"},
    {"name": "Robot", "components": [{"type": "EnemyRobotShooter", "isTarget": true},
       {"type": "EnemyFireGroundedRobot", "enemyHealth": 300, "eRS": ".:EnemyRobotShooter"},
       {"type": "DamageManager_Robot", "enmy": ".:EnemyFireGroundedRobot"}]},
    {"name": "Turret", "components": [{"type": "TurretFireGrounded", "enemyHealth": 300},
       {"type": "DamageManager_Turret", "enmy": ".:TurretFireGrounded"}]},
    {"name": "Wall"}]})");
  const weapons::DamageRecord hit{120, &w.object("/Gun")};
  EXPECT_EQ(weapons::sendApplyDamage(w.object("/Robot"), hit), 1);
  EXPECT_EQ(weapons::sendApplyDamage(w.object("/Turret"), hit), 1);
  EXPECT_EQ(weapons::sendApplyDamage(w.object("/Wall"), hit), 0) << "no receiver, no effect";
  // HP on the adapter ends up holding the size of the hit, not what is left; the remaining health
  // is in the enemy component, 300 - 120 = 180.
  EXPECT_EQ(w.get<DamageManager_Robot>("/Robot").HP, 120);
  EXPECT_FLOAT_EQ(w.get<EnemyFireGroundedRobot>("/Robot").enemyHealth, 180);
  EXPECT_EQ(w.get<DamageManager_Turret>("/Turret").HP, 120);
  EXPECT_FLOAT_EQ(w.get<TurretFireGrounded>("/Turret").enemyHealth, 180);
}

// The first half checks the name lookup alone, the second the point found on real objects. Indices
// count children from 0, and -1 with known false means the name has no entry. The match is
// case-sensitive: "Lion" gives 3, "lion" gives -1.
TEST(AimPoints, NamedFormsAreAimedAtAPart) {
  struct Case {
    const char* name;
    int child;
    bool known;
  };
  for (const Case c : {Case{"King", 0, true}, Case{"Queen", 0, true}, Case{"Lion", 3, true}, Case{"Tiger", 3, true},
                       Case{"Lemo", 2, true}, Case{"RobotPlayer", -1, false}, Case{"lion", -1, false}}) {
    // Starts as the opposite of the expected answer, so a lookup that left the flag untouched
    // would fail the check below.
    bool known = !c.known;
    EXPECT_EQ(aimChildIndex(c.name, &known), c.child) << c.name;
    EXPECT_EQ(known, c.known) << c.name;
  }
  RobotWorld w;
  w.scene(R"({"objects": [{"name": "Lion", "children": [{"name": "A"}, {"name": "B"}, {"name": "C"}, {"name": "Back"}]},
                          {"name": "Lemo"}]})");
  // Lion's index 3 is its fourth child, Back. Lemo's index 2 is known too, but this Lemo has no
  // children, so the object itself is returned.
  EXPECT_EQ(aimPointOf(w.object("/Lion")), &w.object("/Lion/Back"));
  EXPECT_EQ(aimPointOf(w.object("/Lemo")), &w.object("/Lemo")) << "a missing part falls back to the root";
}

// Head and Sensor are both triggers, but only the tagged Head stops the bullet, so being a trigger
// is not enough to be ignored. Sensor has no tag and sits on layer 2.
const char* kBulletScene = R"({"objects": [
  {"name": "GameManager", "components": [{"type": "GameManager"}]},
  {"name": "Bullet", "components": [{"type": "SphereCollider", "isTrigger": true}, {"type": "EnemyBullet"}]},
  {"name": "Body", "tag": "Player", "components": [{"type": "BoxCollider"}]},
  {"name": "Head", "tag": "head", "components": [{"type": "BoxCollider", "isTrigger": true}]},
  {"name": "Wall", "components": [{"type": "BoxCollider"}]},
  {"name": "Sensor", "layer": 2, "components": [{"type": "SphereCollider", "isTrigger": true}]}]})";

TEST(EnemyBullet, HurtsThePlayersBodyOrHeadAndVanishesAtAnyTouch) {
  struct Case {
    const char* other;
    float damage;
    bool vanishes;
  };
  for (const Case c : {Case{"/Body", 1.5f, true}, Case{"/Head", 1.5f, true}, Case{"/Wall", 0, true},
                       Case{"/Sensor", 0, false}}) {
    // Each case needs a new world, because a touch can switch the bullet off and lower the
    // player's health.
    RobotWorld w;
    w.scene(kBulletScene);
    auto& gm = w.get<GameManager>("/GameManager");
    const float before = gm.playerHealth;
    // The handler is called directly, so the touch does not depend on where the objects stand or
    // on a physics step.
    w.get<EnemyBullet>("/Bullet").onTriggerEnter(w.collider(c.other));
    EXPECT_FLOAT_EQ(before - gm.playerHealth, c.damage) << c.other;
    EXPECT_EQ(!w.object("/Bullet").activeSelf(), c.vanishes) << c.other;
  }
}

// Arm has a collider and the RobotEnemy tag but no health of its own, so damage done to it shows
// on its parent B. With 1000 health against blows of 40, neither robot comes near dying.
const char* kStrikeScene = R"({"objects": [
  {"name": "Striker", "components": [{"type": "CombatDamage", "damage": 40}]},
  {"name": "A", "tag": "Enemy", "components": [{"type": "BoxCollider"}, {"type": "EnemyRobotShooter", "isTarget": true},
     {"type": "EnemyFireGroundedRobot", "enemyHealth": 1000, "eRS": ".:EnemyRobotShooter"}]},
  {"name": "B", "tag": "Enemy", "components": [{"type": "BoxCollider"}, {"type": "EnemyRobotShooter", "isTarget": true},
     {"type": "EnemyFireGroundedRobot", "enemyHealth": 1000, "eRS": ".:EnemyRobotShooter"}],
   "children": [{"name": "Arm", "tag": "RobotEnemy", "components": [{"type": "BoxCollider"}]}]}]})";

// The guard belongs to the striker, not to the struck robot: hitting A also shields B and B's arm.
// The order matters, since the arm is struck twice first, while no guard is up, and only then A.
TEST(CombatDamage, AStruckEnemyGuardsEveryOtherForOneSecond) {
  RobotWorld w;
  w.scene(kStrikeScene);
  auto& strike = w.get<CombatDamage>("/Striker");
  auto& a = w.get<EnemyFireGroundedRobot>("/A");
  auto& b = w.get<EnemyFireGroundedRobot>("/B");
  // A body part passes the hit to its robot on every touch and sets no guard.
  strike.onTriggerEnter(w.collider("/B/Arm"));
  strike.onTriggerEnter(w.collider("/B/Arm"));
  // Two blows through the arm both count: 1000 - 2 * 40 = 920.
  EXPECT_FLOAT_EQ(b.enemyHealth, 920);
  EXPECT_FALSE(strike.hit);
  strike.onTriggerEnter(w.collider("/A"));
  strike.onTriggerEnter(w.collider("/B"));
  strike.onTriggerEnter(w.collider("/B/Arm"));
  EXPECT_FLOAT_EQ(a.enemyHealth, 960);
  EXPECT_FLOAT_EQ(b.enemyHealth, 920) << "within a second of a struck enemy nothing else is";
  // 58 frames are about 0.97 s, just inside the guard's second.
  w.frames(58);
  strike.onTriggerEnter(w.collider("/B"));
  EXPECT_FLOAT_EQ(b.enemyHealth, 920);
  // Three more make 61 frames, about 1.02 s, so the guard has dropped and the next blow takes B
  // from 920 to 880.
  w.frames(3);
  EXPECT_FALSE(strike.hit);
  strike.onTriggerEnter(w.collider("/B"));
  EXPECT_FLOAT_EQ(b.enemyHealth, 880);
}

// Which callback fires decides who is hurt, so the player is tried by trigger first, while its
// health is still a full 100. A hit costs the player 120 and the gunner 100.
TEST(DestroyHazard, HurtsGunnersByAHundredAndThePlayerByMoreThanAFullBar) {
  RobotWorld w;
  w.scene(R"({"objects": [
    {"name": "GameManager", "components": [{"type": "GameManager"}]},
    {"name": "Hazard", "components": [{"type": "Destroy"}]},
    {"name": "Gunner", "tag": "Enemy", "components": [{"type": "BoxCollider"},
       {"type": "EnemyFireGrounded", "enemyHealth": 500}]},
    {"name": "Robot", "tag": "Enemy", "components": [{"type": "BoxCollider"}, {"type": "EnemyRobotShooter", "isTarget": true},
       {"type": "EnemyFireGroundedRobot", "enemyHealth": 500, "eRS": ".:EnemyRobotShooter"}]},
    {"name": "Player", "tag": "Player", "components": [{"type": "BoxCollider"}]},
    {"name": "Foot", "tag": "foot", "components": [{"type": "BoxCollider", "isTrigger": true}]}]})");
  auto& hazard = w.get<Destroy>("/Hazard");
  auto& gm = w.get<GameManager>("/GameManager");
  // Builds the contact by hand and passes it straight to the hazard, so no physics step is needed.
  auto hit = [&](const char* path) {
    engine::Collision c;
    c.collider = &w.collider(path);
    c.object = &w.object(path);
    hazard.onCollisionEnter(c);
  };
  hit("/Gunner");
  hit("/Robot");
  EXPECT_FLOAT_EQ(w.get<EnemyFireGrounded>("/Gunner").enemyHealth, 400);
  EXPECT_FLOAT_EQ(w.get<EnemyFireGroundedRobot>("/Robot").enemyHealth, 500) << "robots are not its business";
  hazard.onTriggerEnter(w.collider("/Player"));
  EXPECT_FLOAT_EQ(gm.playerHealth, 100) << "the body hurts by collision, the foot by trigger";
  hit("/Player");
  EXPECT_FLOAT_EQ(gm.playerHealth, -20);
  EXPECT_TRUE(gm.gameOver) << "fatal even from full health";
  hazard.onTriggerEnter(w.collider("/Foot"));
  // Health is not clamped at zero and a further hit still counts after game over: -20 - 120 =
  // -140.
  EXPECT_FLOAT_EQ(gm.playerHealth, -140);
}

// No frame runs between switching the object and reading the marker, so the change has to happen
// within setActive itself.
TEST(HideMinimapItem, TheMarkerFollowsTheObjectsEnabledState) {
  RobotWorld w;
  w.scene(R"({"objects": [{"name": "Enemy", "components": [{"type": "MinimapMarker"}, {"type": "Hide_Minimap_Item"}]}]})");
  auto& marker = w.get<engine::MinimapMarker>("/Enemy");
  EXPECT_TRUE(marker.shown);
  w.object("/Enemy").setActive(false);
  EXPECT_FALSE(marker.shown);
  w.object("/Enemy").setActive(true);
  EXPECT_TRUE(marker.shown);
}

// The bar's scale is the filled fraction f, and its centre moves by -width * (1 - f) / 2 to hold
// the left end still. The image gives f = 0.25 and -2 * 0.75 / 2 = -0.75. The slider's value is
// first put on its range, 50 / 200 = 0.25, which gives -4 * 0.75 / 2 = -1.5.
TEST(FillBar, StretchesItsBarToTheFillOfAnImageOrTheValueOfASlider) {
  RobotWorld w;
  w.scene(R"({"objects": [
    {"name": "ByImage", "components": [{"type": "Image", "fillAmount": 0.25},
       {"type": "FillBar", "image": ".:Image", "bar": "Fill", "width": 2}], "children": [{"name": "Fill"}]},
    {"name": "BySlider", "components": [{"type": "Slider", "minValue": 0, "maxValue": 200, "value": 50},
       {"type": "FillBar", "slider": ".:Slider", "bar": "Fill", "width": 4}], "children": [{"name": "Fill"}]}]})");
  w.frames(1);
  const auto& a = w.object("/ByImage/Fill").transform();
  EXPECT_FLOAT_EQ(a.localScale().x, 0.25f);
  EXPECT_FLOAT_EQ(a.localPosition().x, -0.75f) << "it shrinks towards its left end";
  const auto& b = w.object("/BySlider/Fill").transform();
  EXPECT_FLOAT_EQ(b.localScale().x, 0.25f);
  EXPECT_FLOAT_EQ(b.localPosition().x, -1.5f);
}

}  // namespace
}  // namespace ironshift::test
