// What level play does to the robot through its combat component, reached by type name: the
// death pose and explosion, the health-gain pose and the victory pose, on the robot the game
// scene places.

#include <gtest/gtest.h>

#include "animation/animator.h"
#include "level/game_manager.h"
#include "level/ui_manager.h"
#include "level_world.h"
#include "player/player_shooting_controls.h"
#include "progress/progress_keys.h"

namespace ironshift::test {
namespace {


struct RobotInLevel : ::testing::Test {
  LevelWorld lw;
  engine::Animator* anim = nullptr;
  void SetUp() override {
    lw.prefs().setInt(keys::kCurrentLevel, 5);
    lw.load("GamePlay");
    lw.frames(1);
    auto* controls = lw.at("/Forms/RobotPlayer").getComponent<PlayerShootingControls>();
    ASSERT_NE(controls, nullptr);
    ASSERT_EQ(UIManager::instance->playercotroller.get(), controls);
    anim = controls->anim.get();
    ASSERT_NE(anim, nullptr);
  }
};

TEST_F(RobotInLevel, TheRobotDiesWithItsPoseAndAnExplosionThatGoesTwoSecondsLater) {
  gm().ReducePlayerHealth(150);
  EXPECT_TRUE(anim->getBool("Death"));
  engine::Object* blast = lw.world().find("/Blast");
  ASSERT_NE(blast, nullptr);
  EXPECT_LT(glm::distance(blast->transform().position(), gm().activePlayer->transform().position()), 1e-4f);
  lw.seconds(1.9);
  EXPECT_NE(lw.world().find("/Blast"), nullptr);
  lw.seconds(0.2);
  EXPECT_EQ(lw.world().find("/Blast"), nullptr);
  // Hits after death make no second explosion.
  gm().ReducePlayerHealth(10);
  lw.frames(1);
  EXPECT_EQ(lw.world().find("/Blast"), nullptr);
}

TEST_F(RobotInLevel, APackStartsTheHealthPoseAndTheWinDialogsEventTheVictoryPose) {
  lw.prefs().setInt(keys::kTotalHealth, 1);
  gm().UseHealth();
  EXPECT_TRUE(anim->getBool("health"));
  UIManager::instance->victoryanim();
  EXPECT_TRUE(anim->getBool("victory"));
}

TEST(RobotBranches, AFormWithoutTheCombatComponentNeitherPosesNorExplodes) {
  LevelWorld lw;
  lw.prefs().setInt(keys::kMode, kCustom);
  lw.prefs().setInt(keys::kCustom, 0);
  lw.load("GamePlay");
  lw.frames(1);
  gm().ReducePlayerHealth(150);
  EXPECT_TRUE(gm().gameOver);
  EXPECT_EQ(lw.world().find("/Blast"), nullptr);
  UIManager::instance->victoryanim();  // no combat component set: nothing to call
}

}  // namespace
}  // namespace ironshift::test
