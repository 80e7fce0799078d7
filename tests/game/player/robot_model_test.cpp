// The robot's model as the rest of the game relies on it: the colour set of the chosen robot,
// the child the stomp lands at, and the hit volumes off until a clip switches them on.

#include <string>

#include <gtest/gtest.h>

#include "animation/animator.h"
#include "audio/audio_source.h"
#include "model/renderer.h"
#include "player/player_shooting_controls.h"
#include "player/robot_colour_set.h"
#include "reflect/asset_cache.h"
#include "robot_world.h"
#include "store/preference_store.h"

namespace ironshift::test {
namespace {

const char* kRobot = R"({"objects": [{"template": "templates/robot_player.json", "name": "RobotPlayer"}]})";
const std::string kTorso = "/RobotPlayer/Model/Hips/Torso";

class RobotColours : public testing::TestWithParam<std::pair<int, int>> {};

// "Stored7Shows2": the index in the store and the set shown for it.
std::string robotColoursName(const testing::TestParamInfo<std::pair<int, int>>& info) {
  const int stored = info.param.first;
  return "Stored" + (stored < 0 ? "Minus" + std::to_string(-stored) : std::to_string(stored)) + "Shows" +
         std::to_string(info.param.second);
}

TEST_P(RobotColours, TheChosenRobotPaintsBodyAndHead) {
  const auto [stored, shown] = GetParam();
  RobotWorld w;
  w.world().prefs().setInt("VehicleIndex", stored);
  w.scene(kRobot);
  auto& assets = w.world().assets();
  const auto body = assets.load<engine::Material>("materials/robot_body_" + std::to_string(shown) + ".json");
  const auto head = assets.load<engine::Material>("materials/robot_head_" + std::to_string(shown) + ".json");
  EXPECT_EQ(w.get<engine::Renderer>(kTorso).sharedMaterial(1), body.get());
  EXPECT_EQ(w.get<engine::Renderer>(kTorso + "/ShoulderR/ArmR/ForearmR").sharedMaterial(1), body.get());
  EXPECT_EQ(w.get<engine::Renderer>(kTorso + "/Head").sharedMaterial(0), head.get());
  EXPECT_NE(w.get<engine::Renderer>(kTorso).sharedMaterial(0), body.get()) << "entry 0 of the body is its frame";
}

// A stored index outside 0–2 (a damaged store) shows the nearest set.
INSTANTIATE_TEST_SUITE_P(Sets, RobotColours,
                         testing::Values(std::pair{0, 0}, std::pair{1, 1}, std::pair{2, 2}, std::pair{7, 2},
                                         std::pair{-1, 0}),
                         robotColoursName);

TEST(RobotModel, ItsFourthChildIsWhereTheStompLands) {
  RobotWorld w;
  w.scene(kRobot);
  engine::Object& robot = w.object("/RobotPlayer");
  ASSERT_GE(robot.childCount(), 4u);
  EXPECT_EQ(robot.child(3)->name(), "StompPoint");
  EXPECT_NEAR(robot.child(3)->transform().position().y, 0.0f, 1e-4) << "at the robot's feet";
  EXPECT_GT(robot.child(3)->transform().position().z, 0.0f) << "in front of them";
}

TEST(RobotModel, HitVolumesWaitForTheirClipsAndTheControlsKnowThem) {
  RobotWorld w;
  w.scene(kRobot);
  w.frames(1);
  auto& controls = w.get<PlayerShootingControls>("/RobotPlayer");
  ASSERT_TRUE(controls.kickCollider && controls.characterpunch && controls._lasebeam);
  EXPECT_FALSE(controls.kickCollider->activeSelf());
  EXPECT_FALSE(controls.characterpunch->activeSelf());
  EXPECT_FALSE(controls._lasebeam->activeSelf());
  EXPECT_TRUE(controls.anim && controls.myAudio && controls.deadPlayer && controls.stomp_effect);
  EXPECT_EQ(controls.footAudio.size(), 2u);
  controls.OnkickCollider();
  EXPECT_TRUE(controls.kickCollider->activeSelf());
  controls.OffkickCollider();
  EXPECT_FALSE(controls.kickCollider->activeSelf());
}

}  // namespace
}  // namespace ironshift::test
