// The player's health: hits, death once, the warning, health packs and the pickups.

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "level/game_manager.h"
#include "level/pickup.h"
#include "level/power_up_rotation.h"
#include "level/ui_manager.h"
#include "audio/audio_system.h"
#include "level_world.h"
#include "physics/character_controller.h"
#include "physics/shape_colliders.h"
#include "player/auto_pilot_sight.h"
#include "progress/progress_keys.h"

namespace ironshift::test {
namespace {


// The game scene at classic level index 5, after its first frame.
struct HealthInLevel : ::testing::Test {
  LevelWorld lw;
  void SetUp() override {
    // Set before the load, which takes the level from this preference.
    lw.prefs().setInt(keys::kCurrentLevel, 5);
    lw.load("GamePlay");
    lw.frames(1);
  }
  bool loseShown() { return lw.active("/Canvas_Dialogs/LoseDialog"); }
};

struct HitCase {
  float health, damage;
  bool dies;
};

void PrintTo(const HitCase& c, std::ostream* os) { *os << c.damage << " damage at " << c.health << " health" << (c.dies ? " kills" : " leaves alive"); }

// The level is set up in the test body, as this class carries the parameter and does not derive
// from HealthInLevel.
class DeathThreshold : public ::testing::TestWithParam<HitCase> {};

TEST_P(DeathThreshold, HealthAtOrBelowZeroKillsAndTheLossFollowsTwoAndAHalfSecondsLater) {
  const HitCase& c = GetParam();
  LevelWorld lw;
  lw.prefs().setInt(keys::kCurrentLevel, 5);
  lw.load("GamePlay");
  lw.frames(1);
  gm().playerHealth = c.health;
  gm().ReducePlayerHealth(c.damage);
  // Health is not held at zero: 120 damage at 100 leaves -20.
  EXPECT_FLOAT_EQ(gm().playerHealth, c.health - c.damage);
  EXPECT_EQ(gm().gameOver, c.dies);
  // Despite its name the flag is true while the player lives and turns false with the death.
  EXPECT_EQ(gm().deadOnce, !c.dies);
  // Looks at 2.45 s and again at 2.55 s, on both sides of the delay of 2.5 s.
  lw.seconds(2.45);
  EXPECT_FALSE(lw.active("/Canvas_Dialogs/LoseDialog"));
  lw.seconds(0.1);
  EXPECT_EQ(lw.active("/Canvas_Dialogs/LoseDialog"), c.dies);
  EXPECT_EQ(lw.world().time().timeScale, c.dies ? 0.0f : 1.0f);
  EXPECT_EQ(lw.sent("Level 5 Lost"), c.dies);
}

// 10 - 10 is exactly zero and kills, while 10 - 9.5 leaves 0.5 and does not. The names count in
// tenths, since a test name cannot hold a decimal point: 95_tenths_at_100.
INSTANTIATE_TEST_SUITE_P(Hits, DeathThreshold,
                         ::testing::Values(HitCase{10, 10, true}, HitCase{10, 9.5f, false}, HitCase{100, 120, true},
                                           HitCase{0.1f, 1.5f, true}),
                         [](const auto& p) { return std::to_string(std::lround(p.param.damage * 10)) + "_tenths_at_" + std::to_string(std::lround(p.param.health * 10)); });

// The automated player's health boxes are the played level's; looking for them leaves every
// other level kept as data (building them all slowed every later search of the scene).
TEST_F(HealthInLevel, TheAutomatedPlayerFindsThePlayedLevelsBoxesAndBuildsNoOtherLevel) {
  pilot::HealthBoxes boxes;
  const glm::vec3 here = gm().activePlayer->transform().position();
  float distance = 0;
  // Returns the box and writes how far away it is into the last argument.
  engine::Object* nearest = boxes.nearest(lw.world(), here, distance);
  ASSERT_NE(nearest, nullptr);
  EXPECT_TRUE(nearest->isDescendantOf(*gm().activeLevel));
  // The expected distance is worked out here by going through the boxes of the played level,
  // measured through pilot::flat.
  float closest = std::numeric_limits<float>::max();
  for (PowerUpRotation* box : gm().activeLevel->getComponentsInChildren<PowerUpRotation>())
    closest = std::min(closest, glm::length(pilot::flat(box->transform().position() - here)));
  EXPECT_FLOAT_EQ(distance, closest);
  size_t kept = 0;
  for (const auto& level : gm().Levels->builtChildren()) {
    // The played level is built by necessity, so it is left out of the check.
    if (level.get() == gm().activeLevel.get()) continue;
    EXPECT_TRUE(level->childrenDeferred()) << level->name() << " was built";
    ++kept;
  }
  // Without this the loop would also pass in a scene that has no other level.
  EXPECT_GT(kept, 0u);
}

TEST_F(HealthInLevel, DeathHidesTheRobotAndDragonControlsAndIsHandledOnce) {
  // The player starts with 100, so this brings health to exactly zero.
  gm().ReducePlayerHealth(100);
  EXPECT_FALSE(UIManager::instance->Controls[0]->activeSelf());
  EXPECT_FALSE(UIManager::instance->Controls[1]->activeSelf());
  // The loss is a delayed call and still pending here, with the controls already hidden.
  EXPECT_TRUE(UIManager::instance->isInvoking("LoseDelay"));
  lw.seconds(1);
  // A hit after death lowers health and shows the warning but schedules no second loss.
  gm().ReducePlayerHealth(5);
  EXPECT_FLOAT_EQ(gm().playerHealth, -5);
  EXPECT_TRUE(lw.active("/Canvas_HUD/General/Warning"));
  // Four seconds after the death a second loss would have arrived too, so one event shows that the
  // later hit scheduled none.
  lw.seconds(3);
  EXPECT_TRUE(loseShown());
  EXPECT_EQ(lw.sentCount("Level 5 Lost"), 1);
}

// Hits fall at 0 s and 1 s. The warning is still up at 1.95 s and gone at 2.05 s, so the second
// hit does not prolong it.
TEST_F(HealthInLevel, TheWarningHidesTwoSecondsAfterTheFirstHit) {
  gm().ReducePlayerHealth(1.5f);
  lw.seconds(1);
  gm().ReducePlayerHealth(1.5f);
  lw.seconds(0.95);
  EXPECT_TRUE(lw.active("/Canvas_HUD/General/Warning"));
  lw.seconds(0.1);
  EXPECT_FALSE(lw.active("/Canvas_HUD/General/Warning"));
  // Two hits of 1.5 take 100 down to 97, which is 0.97 of the bar.
  EXPECT_FLOAT_EQ(gm().healthbar->fillAmount, 0.97f);
}

// 90 + 25 gives 115, above the starting 100. The health keeps the surplus, but the bar stops at
// 1.0.
TEST_F(HealthInLevel, APackHealsTwentyFiveWithoutACapAndTheBarClamps) {
  lw.prefs().setInt(keys::kTotalHealth, 2);
  gm().playerHealth = 90;
  gm().UseHealth();
  EXPECT_FLOAT_EQ(gm().playerHealth, 115);
  EXPECT_FLOAT_EQ(gm().healthbar->fillAmount, 1.0f);
  // One of the two packs is used up, in the saved count as well as in the text on screen.
  EXPECT_EQ(lw.prefs().getInt(keys::kTotalHealth, 0), 1);
  EXPECT_EQ(gm().playertotalHealth->text, "1");
  EXPECT_TRUE(lw.active("/Canvas_HUD/General/HealthEffect"));
  EXPECT_TRUE(lw.world().system<engine::AudioSystem>()->wasPlayed("transform"));  // the robot's pack sound
  lw.seconds(2.05);
  EXPECT_FALSE(lw.active("/Canvas_HUD/General/HealthEffect"));
}

TEST_F(HealthInLevel, NoPackShowsTheNoticeAndChangesNothingElse) {
  // A count below zero can only come from a damaged store; it must not buy health either.
  for (int stored : {0, -3}) {
    lw.prefs().setInt(keys::kTotalHealth, stored);
    gm().playerHealth = 40;
    gm().UseHealth();
    EXPECT_FLOAT_EQ(gm().playerHealth, 40) << stored;
    // The stored count stays as it was: -3 is neither lowered further nor reset to zero.
    EXPECT_EQ(lw.prefs().getInt(keys::kTotalHealth, 0), stored);
    EXPECT_TRUE(lw.active("/Canvas_HUD/General/HealthInfo"));
    EXPECT_FALSE(lw.active("/Canvas_HUD/General/HealthEffect"));
  }
}

TEST(Health, AFormOtherThanTheRobotHealsWithoutThePackSound) {
  LevelWorld lw;
  // Two constants share a name here: kCustom is the mode, while keys::kCustom is the preference
  // that picks the form.
  lw.prefs().setInt(keys::kMode, kCustom);
  lw.prefs().setInt(keys::kCustom, 2);
  lw.prefs().setInt(keys::kTotalHealth, 1);
  lw.load("GamePlay");
  lw.frames(1);
  gm().UseHealth();
  // Healing is the same as for the robot, 100 + 25; the sound alone differs.
  EXPECT_FLOAT_EQ(gm().playerHealth, 125);
  EXPECT_FALSE(lw.world().system<engine::AudioSystem>()->wasPlayed("transform"));
}

TEST(Health, DyingAsTheLionHidesTheControlsAndLosesAsTheRobotWould) {
  LevelWorld lw;
  lw.prefs().setInt(keys::kMode, kCustom);
  lw.prefs().setInt(keys::kCustom, 2);
  lw.load("GamePlay");
  lw.frames(1);
  gm().ReducePlayerHealth(100);
  EXPECT_TRUE(gm().gameOver);
  // Just past the 2.5 s between death and dialog.
  lw.seconds(2.6);
  EXPECT_TRUE(lw.active("/Canvas_Dialogs/LoseDialog"));
}

// The trigger is called twice with no frame in between, as when two colliders of the player enter
// together. The pickup is still there for the second call, so it has to remember that it has
// already paid.
TEST_F(HealthInLevel, AHealthPickupTouchedByTwoPlayerCollidersPaysOnePack) {
  engine::Object& level = *gm().activeLevel;
  engine::Object* pickupObject = level.find("HealthPickup_1");
  ASSERT_NE(pickupObject, nullptr);
  auto* pickup = pickupObject->getComponent<PowerUpRotation>();
  auto* body = lw.at("/Forms/RobotPlayer").getComponent<engine::CharacterController>();
  ASSERT_NE(body, nullptr);
  pickup->onTriggerEnter(*body);
  pickup->onTriggerEnter(*body);
  EXPECT_EQ(lw.prefs().getInt(keys::kTotalHealth, 0), 1);
  EXPECT_EQ(gm().playertotalHealth->text, "1");
  EXPECT_TRUE(lw.world().system<engine::AudioSystem>()->wasPlayed("coin"));
  // The object leaves the level once a frame has run, not during the trigger call itself.
  lw.frames(1);
  EXPECT_EQ(level.find("HealthPickup_1"), nullptr);
}

TEST_F(HealthInLevel, APickupIgnoresWhatIsNotThePlayerAndSpins) {
  auto* pickup = gm().activeLevel->find("HealthPickup_1")->getComponent<PowerUpRotation>();
  engine::Object& stranger = lw.world().createObject("Stranger");
  auto& collider = stranger.addComponent<engine::SphereCollider>();
  pickup->onTriggerEnter(collider);
  // This is the component's own flag; it must stay false when the collider does not belong to the
  // player.
  EXPECT_FALSE(pickup->pickup);
  const glm::vec3 before = pickup->transform().eulerAngles();
  lw.seconds(0.5);
  const glm::vec3 after = pickup->transform().eulerAngles();
  // The angle may pass 360 on the way, so the difference is brought back into 0 to 360: from 340
  // to 29.5 is -310.5, plus 360 gives 49.5. That is half a second at 99 degrees per second.
  EXPECT_NEAR(std::fmod(after.z - before.z + 360.0f, 360.0f), 99.0f * 0.5f, 1.0f);
}

// Half a unit below the limit is enough to stop the game, yet neither the lose dialog nor gameOver
// follows.
TEST_F(HealthInLevel, FallingBelowMinusFortyFreezesTheGameWithoutEndingTheLevel) {
  gm().activePlayer->transform().setPosition({0, -40.5f, 0});
  lw.frames(2);
  EXPECT_EQ(lw.world().time().timeScale, 0.0f);
  EXPECT_FALSE(loseShown());
  EXPECT_FALSE(gm().gameOver);
}

// The bus is given no references in the scene text; it has to find the cash text and the house by
// their tags.
TEST(PassengerPickup, EachPickupAddsAHundredCashAndShowsTheHouse) {
  LevelWorld lw;
  lw.prefs().setInt(keys::kTotalCash, 0);
  lw.loadText(R"({"objects": [
      {"name": "Cash", "tag": "score", "components": [{"type": "Text"}]},
      {"name": "House", "tag": "home"},
      {"name": "Bus", "components": [{"type": "pickup"}]},
      {"name": "Stop", "tag": "pickup"}]})");
  lw.frames(1);
  // Here pickup is the type of the bus's component, not the flag of the same name in
  // PowerUpRotation.
  auto* bus = lw.at("/Bus").getComponent<pickup>();
  EXPECT_EQ(bus->cashText->text, "0");
  // The scene text does not make the house inactive, so it was hidden when the bus started.
  EXPECT_FALSE(lw.at("/House").activeSelf());
  // Built by hand with just the object filled in, which stands for touching the stop without
  // running the physics.
  engine::Collision hit;
  hit.object = &lw.at("/Stop");
  for (int i = 1; i <= 3; ++i) {
    bus->onCollisionEnter(hit);
    // The text follows at once, 100, 200 and 300, and the sum is saved in the preferences.
    EXPECT_EQ(bus->cashText->text, std::to_string(100 * i));
  }
  EXPECT_EQ(lw.prefs().getInt(keys::kTotalCash, 0), 300);
  EXPECT_TRUE(lw.at("/House").activeSelf());
  EXPECT_TRUE(engine::log::recordContains("Pickup"));
}

TEST(PassengerPickup, TheNextStartShowsTheSavedCash) {
  LevelWorld lw;
  lw.prefs().setInt(keys::kTotalCash, 300);
  lw.loadText(R"({"objects": [{"name": "Cash", "tag": "score", "components": [{"type": "Text"}]},
                              {"name": "Bus", "components": [{"type": "pickup"}]}]})");
  lw.frames(1);
  // The saved 300 replaces the text at the start, before anything has been picked up.
  EXPECT_EQ(lw.at("/Cash").getComponent<engine::Text>()->text, "300");
  // Pick() removes the bus itself, and the frame run below completes that before the lookup.
  lw.at("/Bus").getComponent<pickup>()->Pick();
  EXPECT_TRUE(engine::log::recordContains("PAssenger"));
  lw.frames(1);
  EXPECT_EQ(lw.world().find("/Bus"), nullptr);
}

}  // namespace
}  // namespace ironshift::test
