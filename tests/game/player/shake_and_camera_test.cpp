// The camera shake and the robot's follow camera.

#include <cmath>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "input/input.h"
#include "player/robot_camera.h"
#include "player/shake_object.h"
#include "robot_world.h"

namespace ironshift::test {
namespace {

// Frames in which the camera moved, over `frames` frames.
int shakenFrames(RobotWorld& w, engine::Object& cam, int frames, float* widest = nullptr) {
  // Counts displacement from one frame to the next, not distance from the start, so a camera left
  // off its first position by a shake doesn't count as moving.
  int moved = 0;
  for (int i = 0; i < frames; ++i) {
    const glm::vec3 before = cam.transform().position();
    w.frames(1);
    const glm::vec3 step = cam.transform().position() - before;
    EXPECT_FLOAT_EQ(step.z, 0.0f) << "a shake moves in x and y only";
    if (glm::length(step) > 0) ++moved;
    // The maximum only grows, so the caller must set the variable first, and a second call with it
    // would carry on from the old value.
    if (widest) *widest = std::max(*widest, glm::length(step));
  }
  return moved;
}

TEST(ShakeObject, NudgesEveryFrameUntilItsTimerFallsBelowZero) {
  RobotWorld w;
  w.scene(R"({"objects": [{"name": "Cam", "components": [{"type": "ShakeObject"}]}]})");
  auto& shake = w.get<ShakeObject>("/Cam");
  w.frames(2);  // the default timer of 0 shook once by nothing
  shake.ShakeCamera(0.5f, 0.3f);
  EXPECT_FLOAT_EQ(shake.shakeTimer, 0.3f);
  EXPECT_FLOAT_EQ(shake.shakeAmount, 0.5f);
  float widest = 0;
  const int moved = shakenFrames(w, w.object("/Cam"), 40, &widest);
  // 0.3 s of 1/60 s frames: the timer reads 0.3, 0.283, ... and the last shake is the one
  // where it is still at or above zero.
  EXPECT_GE(moved, 18);
  // 0.3 s is 18 frames, so the 19th reading is about zero. Float rounding from the repeated
  // subtraction decides which side it falls on, hence 18 or 19.
  EXPECT_LE(moved, 19);
  EXPECT_LE(widest, 0.5f + 1e-5f);
  EXPECT_LT(shake.shakeTimer, 0.0f);
}

TEST(ShakeObject, ATimerOfExactlyZeroStillShakesOnce) {
  RobotWorld w;
  w.scene(R"({"objects": [{"name": "Cam", "components": [{"type": "ShakeObject"}]}]})");
  // This frame uses up the default timer of 0, which would itself count as a shake; the one
  // counted below then comes from the call.
  w.frames(1);
  w.get<ShakeObject>("/Cam").ShakeCamera(1.0f, 0.0f);
  EXPECT_EQ(shakenFrames(w, w.object("/Cam"), 10), 1);
}

// Other comes first and has a ShakeObject too, so taking the first one found would fail.
TEST(ShakeObject, TheStompFindsTheLevelsMainCamera) {
  RobotWorld w;
  w.scene(R"({"objects": [
    {"name": "Other", "components": [{"type": "ShakeObject"}]},
    {"name": "Main", "components": [{"type": "ShakeObject"}]},
    {"name": "GameManager", "components": [{"type": "GameManager", "mainCamera": "/Main"}]}]})");
  EXPECT_EQ(ShakeObject::mainShake(w.world()), &w.get<ShakeObject>("/Main"));
}

const char* kFollow = R"({"objects": [
  {"name": "Target", "position": [10, 0, 5]},
  {"name": "Cam", "components": [{"type": "RobotFollowCamera", "target": "/Target", "distance": 20, "height": 8}]}]})";

TEST(RobotFollowCamera, SitsBehindAndAboveItsTargetAndLooksAtIt) {
  RobotWorld w;
  w.scene(kFollow);
  w.frames(1);
  const glm::vec3 p = w.object("/Cam").transform().position();
  EXPECT_NEAR(p.x, 10, 1e-3);
  EXPECT_NEAR(p.y, 8, 1e-3);
  EXPECT_NEAR(p.z, -15, 1e-3);
  // From (10, 8, -15) to the target at (10, 0, 5) is (0, -8, 20), whose unit z is about 0.93.
  const glm::vec3 f = w.object("/Cam").transform().forward();
  EXPECT_GT(f.z, 0.8f) << "it looks forward at the target";
}

TEST(RobotFollowCamera, EasesAfterAMovingTargetSoAShakeShows) {
  RobotWorld w;
  w.scene(kFollow);
  w.frames(1);
  // The resting place moves with the target, from z -15 to 25 - 20 = 5.
  w.object("/Target").transform().setPosition({10, 0, 25});
  w.frames(1);
  const float z = w.object("/Cam").transform().position().z;
  EXPECT_GT(z, -15.0f);
  EXPECT_LT(z, 5.0f) << "one frame closes only part of the way";
  w.frames(240);
  EXPECT_NEAR(w.object("/Cam").transform().position().z, 5.0f, 0.05f);
}

TEST(RobotFollowCamera, OrbitsWithTheTrackpadAxis) {
  RobotWorld w;
  w.scene(kFollow);
  w.frames(1);
  engine::Input::setAxis("Look X", 1, "test");  // 3 degrees a frame
  w.frames(30);
  // The axis holds its value between frames, so without this the camera would go on turning
  // through the 240 frames below.
  engine::Input::setAxis("Look X", 0, "test");
  EXPECT_NEAR(w.get<RobotFollowCamera>("/Cam").yaw, 90.0f, 1e-3);
  // A quarter turn round: the camera now sits on the target's left.
  w.frames(240);
  // At yaw 90 the distance of 20 lies along x, giving 10 - 20 = -10. The yaw is exact at once, but
  // the position eases and needs the extra frames.
  EXPECT_NEAR(w.object("/Cam").transform().position().x, -10.0f, 0.05f);
}

}  // namespace
}  // namespace ironshift::test
