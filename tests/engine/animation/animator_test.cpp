/*
 * Plays small controllers on a test rig and checks which state runs and where the parts end up. A
 * test writes its controller as JSON, builds the rig from it, sets parameters or calls the
 * animator, then steps the world and reads state names, normalized times and the arm's height.
 * Order matters: parameters set between frames are tested in the next frame, and a state entered
 * in a frame stands at time 0 at its end, moving on only in the frame after. A step is a quarter
 * second, so one-second clips advance by 0.25 a frame and the expected numbers can be worked out
 * by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "animation/animation_system.h"
#include "fixture.h"
#include "log/log.h"
#include "scene/transform.h"

namespace engine::test {
namespace {


// GLM takes this angle from an arcsine, so it can read only -90 to 90 degrees; the layer test
// stays within 0 to 90.
float yaw(const Object& o) { return glm::degrees(glm::eulerAngles(o.transform().localRotation()).y); }

// Holds the clips the controllers share. GoogleTest makes a new fixture for each test, so the
// files are written again before each one and a test may add its own beside them.
struct AnimatorTest : AnimationTest {
  AnimatorTest() {
    // Arm rises from y 1 to y 5 over one second; held poses for the other states.
    file("animation/raise.json", R"({"tracks": [{"path": "Arm", "position": [{"time": 0, "value": [0, 1, 0]},
        {"time": 1, "value": [0, 5, 0]}]}]})");
    // A single key holds its value for the whole clip, so low and high keep the arm at 0 and 4,
    // heights that tell them apart from the rest height of 1.
    file("animation/low.json", R"({"tracks": [{"path": "Arm", "position": [{"time": 0, "value": [0, 0, 0]}]}]})");
    file("animation/high.json", R"({"tracks": [{"path": "Arm", "position": [{"time": 0, "value": [0, 4, 0]}]}]})");
    // Moves the leg rather than the arm, so a state using it can loop without touching the height
    // armY() reads.
    file("animation/loop.json", R"({"loop": true, "tracks": [{"path": "Leg", "scale": [{"time": 0, "value": 1},
        {"time": 1, "value": 3}]}]})");
  }
  // Looks the arm up by path on each call, so it reads the present rig even after a test has built
  // another one in a loop.
  float armY() { return part("/Rig/Arm").transform().localPosition().y; }
};

// Only the trigger a taken transition tests is used up. Both are set at once, and Idle tries its
// transitions in listed order, so Jumping wins and Duck is left for later.
TEST_F(AnimatorTest, ATriggerStaysSetUntilATransitionThatTestsItIsTaken) {
  file("animation/ctl.json", R"({"parameters": [{"name": "Jump", "type": "trigger"}, {"name": "Duck", "type": "trigger"}],
    "layers": [{"name": "Base", "states": [
      {"name": "Idle", "clip": "animation/low.json", "transitions": [
        {"to": "Jumping", "conditions": [{"parameter": "Jump", "mode": "if"}]},
        {"to": "Ducking", "conditions": [{"parameter": "Duck", "mode": "if"}]}]},
      {"name": "Jumping", "clip": "animation/raise.json", "transitions": [{"to": "Idle", "exitTime": 1}]},
      {"name": "Ducking", "clip": "animation/low.json"}]}]})");
  Animator& a = rig("animation/ctl.json");
  a.setTrigger("Jump");
  a.setTrigger("Duck");
  world.frame(kStep);
  EXPECT_EQ(a.currentStateName(), "Jumping");
  EXPECT_FALSE(a.getBool("Jump"));  // used up
  EXPECT_TRUE(a.getBool("Duck"));   // nothing in Jumping tests it: it waits
  // Jumping was entered at time 0, so three frames bring it to 0.75, short of its exit time of 1.
  frames(3, kStep);
  EXPECT_EQ(a.currentStateName(), "Jumping");
  EXPECT_TRUE(a.getBool("Duck"));
  world.frame(kStep);  // the jump's clip ends: back to Idle
  EXPECT_EQ(a.currentStateName(), "Idle");
  // Returning to Idle used up the last frame's transition; the waiting Duck is taken one frame
  // later, not in the same one.
  world.frame(kStep);
  EXPECT_EQ(a.currentStateName(), "Ducking");
  EXPECT_FALSE(a.getBool("Duck"));
}

// The reset comes before any frame has run, so the controller never gets to see the trigger set.
TEST_F(AnimatorTest, AResetTriggerIsNotTaken) {
  file("animation/ctl.json", R"({"parameters": [{"name": "Jump", "type": "trigger"}],
    "layers": [{"name": "Base", "states": [
      {"name": "Idle", "transitions": [{"to": "Jumping", "conditions": [{"parameter": "Jump", "mode": "if"}]}]},
      {"name": "Jumping"}]}]})");
  Animator& a = rig("animation/ctl.json");
  a.setTrigger("Jump");
  a.resetTrigger("Jump");
  frames(2, kStep);
  EXPECT_EQ(a.currentStateName(), "Idle");
}

// Runs one transition from Start to End for each condition mode, with values on both sides of the
// threshold. Greater and less are strict: 0.5 passes neither against a threshold of 0.5.
TEST_F(AnimatorTest, ConditionsCompareEachParameterKind) {
  struct Case {
    // The JSON array of conditions, pasted as it is into the controller text below.
    const char* conditions;
    // Runs after the rig is built and before its one frame. The cases with an empty body rely on
    // an unset bool being false.
    std::function<void(Animator&)> set;
    // True if that single frame must end in End, false if it must stay in Start.
    bool taken;
  };
  const Case cases[] = {
      {R"([{"parameter": "F", "mode": "greater", "threshold": 0.5}])", [](Animator& a) { a.setFloat("F", 0.6f); }, true},
      {R"([{"parameter": "F", "mode": "greater", "threshold": 0.5}])", [](Animator& a) { a.setFloat("F", 0.5f); }, false},
      {R"([{"parameter": "F", "mode": "less", "threshold": 0.5}])", [](Animator& a) { a.setFloat("F", 0.4f); }, true},
      {R"([{"parameter": "F", "mode": "less", "threshold": 0.5}])", [](Animator& a) { a.setFloat("F", 0.5f); }, false},
      {R"([{"parameter": "I", "mode": "equals", "threshold": 3}])", [](Animator& a) { a.setInteger("I", 3); }, true},
      {R"([{"parameter": "I", "mode": "equals", "threshold": 3}])", [](Animator& a) { a.setInteger("I", 2); }, false},
      {R"([{"parameter": "I", "mode": "notEquals", "threshold": 3}])", [](Animator& a) { a.setInteger("I", 2); }, true},
      {R"([{"parameter": "I", "mode": "notEquals", "threshold": 3}])", [](Animator& a) { a.setInteger("I", 3); }, false},
      {R"([{"parameter": "I", "mode": "greater", "threshold": 3}])", [](Animator& a) { a.setInteger("I", 4); }, true},
      {R"([{"parameter": "B", "mode": "if"}])", [](Animator& a) { a.setBool("B", true); }, true},
      {R"([{"parameter": "B", "mode": "if"}])", [](Animator&) {}, false},
      {R"([{"parameter": "B", "mode": "ifNot"}])", [](Animator&) {}, true},
      {R"([{"parameter": "B", "mode": "ifNot"}])", [](Animator& a) { a.setBool("B", true); }, false},
      // Every condition of a transition must hold.
      {R"([{"parameter": "B", "mode": "if"}, {"parameter": "F", "mode": "greater", "threshold": 0}])",
       [](Animator& a) { a.setBool("B", true); }, false},
      {R"([{"parameter": "B", "mode": "if"}, {"parameter": "F", "mode": "greater", "threshold": 0}])",
       [](Animator& a) {
         a.setBool("B", true);
         a.setFloat("F", 1);
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.conditions);
    file("animation/ctl.json", std::string(R"({"parameters": [{"name": "F", "type": "float"}, {"name": "I", "type": "int"},
      {"name": "B", "type": "bool"}], "layers": [{"name": "Base", "states": [
      {"name": "Start", "transitions": [{"to": "End", "conditions": )") + c.conditions + R"(}]}, {"name": "End"}]}]})");
    // Every case writes its controller to the same path, so the loaded assets are dropped first;
    // otherwise a case could be given the controller of the one before it.
    world.assets().clear();
    Animator& a = rig("animation/ctl.json");
    c.set(a);
    world.frame(kStep);
    EXPECT_EQ(a.currentStateName(), c.taken ? "End" : "Start");
  }
}

// An exit time with no conditions is enough to leave a state, but not before the clip reaches it.
TEST_F(AnimatorTest, ExitTimeWaitsForTheClipToGetThere) {
  file("animation/ctl.json", R"({"layers": [{"name": "Base", "states": [
      {"name": "Up", "clip": "animation/raise.json", "transitions": [{"to": "Down", "exitTime": 1}]},
      {"name": "Down", "clip": "animation/low.json"}]}]})");
  Animator& a = rig("animation/ctl.json");
  // Three quarters of the way the arm is at 1 + 4 * 0.75 = 4, and Up still plays.
  frames(3, kStep);
  EXPECT_EQ(a.currentStateName(), "Up");
  EXPECT_FLOAT_EQ(a.normalizedTime(), 0.75f);
  EXPECT_FLOAT_EQ(armY(), 4.0f);
  // The fourth frame brings Up to 1, its exit time; Down takes over in that same frame and starts
  // from 0.
  world.frame(kStep);
  EXPECT_EQ(a.currentStateName(), "Down");
  EXPECT_FLOAT_EQ(a.normalizedTime(), 0.0f);
}

// In a looping clip the exit time is measured within the present pass. An exit time of 0.5 that
// went by in the first pass does not let the state go early in the second.
TEST_F(AnimatorTest, ExitTimeInsideALoopHoldsForTheRestOfEachPass) {
  file("animation/ctl.json", R"({"parameters": [{"name": "Go", "type": "bool"}], "layers": [{"name": "Base", "states": [
      {"name": "Loop", "clip": "animation/loop.json", "transitions": [
        {"to": "Done", "exitTime": 0.5, "conditions": [{"parameter": "Go", "mode": "if"}]}]},
      {"name": "Done"}]}]})");
  Animator& a = rig("animation/ctl.json");
  frames(3, kStep);  // 0.75 of the first pass
  // Set past the exit time on purpose. The next step runs from 0.75 to 1.0, which starts beyond
  // 0.5 and ends on the start of the second pass, so it neither crosses nor holds the exit point.
  a.setBool("Go", true);
  frames(2, kStep);  // 1.0 and 1.25: the second pass is not yet half way
  EXPECT_EQ(a.currentStateName(), "Loop");
  world.frame(kStep);  // 1.5
  EXPECT_EQ(a.currentStateName(), "Done");
}

// Looking only at where a frame stops would find the start of a pass each time, and Loop would
// never be left. The stretch covered by the step, here 0 to 1, has to be tested.
TEST_F(AnimatorTest, ExitTimeCrossedWithinOneLongStepCounts) {
  // At speed 4 each frame is a whole pass, always ending on a pass boundary: the exit time
  // 0.5 is never where a frame stops, only crossed.
  file("animation/ctl.json", R"({"layers": [{"name": "Base", "states": [
      {"name": "Loop", "clip": "animation/loop.json", "speed": 4, "transitions": [{"to": "Done", "exitTime": 0.5}]},
      {"name": "Done"}]}]})");
  Animator& a = rig("animation/ctl.json");
  world.frame(kStep);
  EXPECT_EQ(a.currentStateName(), "Done");
}

// A transition with a duration mixes both poses: low holds the arm at 0 and high at 4, so the
// height shows the share of the new state directly.
TEST_F(AnimatorTest, ACrossFadeBlendsTheTwoStatesOverItsDuration) {
  file("animation/ctl.json", R"({"parameters": [{"name": "Go", "type": "trigger"}], "layers": [{"name": "Base", "states": [
      {"name": "Low", "clip": "animation/low.json", "transitions": [
        {"to": "High", "duration": 1, "conditions": [{"parameter": "Go", "mode": "if"}]}]},
      {"name": "High", "clip": "animation/high.json"}]}]})");
  Animator& a = rig("animation/ctl.json");
  world.frame(kStep);
  EXPECT_FLOAT_EQ(armY(), 0.0f);
  a.setTrigger("Go");
  // This frame only starts the fade, with the new state's share still at 0.
  world.frame(kStep);
  EXPECT_TRUE(a.isInTransition());
  // The state being left stays the current one for the whole fade; the one coming in is known only
  // as the next state until the fade ends.
  EXPECT_EQ(a.currentStateName(), "Low");
  EXPECT_EQ(a.nextStateName(), "High");
  // A quarter of the fade is done: 0 + (4 - 0) * 0.25 = 1. One more frame makes it half, and the
  // height 2.
  world.frame(kStep);
  EXPECT_FLOAT_EQ(armY(), 1.0f);
  world.frame(kStep);
  EXPECT_FLOAT_EQ(armY(), 2.0f);
  // The shares 0.75 and 1.0: at the second the fade is over, High becomes the current state and
  // there is no next one.
  frames(2, kStep);
  EXPECT_FALSE(a.isInTransition());
  EXPECT_EQ(a.currentStateName(), "High");
  EXPECT_EQ(a.nextStateName(), "");
  EXPECT_FLOAT_EQ(armY(), 4.0f);
}

// Transitions from any state are tried before those of the state itself, and in their listed
// order.
TEST_F(AnimatorTest, AnyStateTransitionsComeFirstAndRestartOnlyWhenAllowed) {
  file("animation/ctl.json", R"({"parameters": [{"name": "Die", "type": "trigger"}, {"name": "Hurt", "type": "bool"}],
    "layers": [{"name": "Base", "states": [
      {"name": "Idle", "clip": "animation/loop.json", "transitions": [{"to": "Walk", "exitTime": 0}]},
      {"name": "Walk", "clip": "animation/loop.json"},
      {"name": "Hurt", "clip": "animation/loop.json"},
      {"name": "Dead", "clip": "animation/loop.json"}],
     "anyState": [{"to": "Dead", "toSelf": true, "conditions": [{"parameter": "Die", "mode": "if"}]},
                  {"to": "Hurt", "conditions": [{"parameter": "Hurt", "mode": "if"}]}]}]})");
  Animator& a = rig("animation/ctl.json");
  // Idle's own exit time of 0 is met at once, so without the any-state transition the first frame
  // would go to Walk.
  a.setBool("Hurt", true);
  world.frame(kStep);
  EXPECT_EQ(a.currentStateName(), "Hurt");  // before Idle's own exit-time transition
  frames(2, kStep);
  // The bool still holds, but Hurt does not restart itself.
  EXPECT_EQ(a.currentStateName(), "Hurt");
  // Two frames into a one-second clip. A restart in each frame would have kept this at 0.
  EXPECT_FLOAT_EQ(a.normalizedTime(), 0.5f);
  // Hurt still holds here as well; Die wins because its transition stands first in the any-state
  // list.
  a.setTrigger("Die");
  world.frame(kStep);
  EXPECT_EQ(a.currentStateName(), "Dead");
  frames(2, kStep);
  a.setTrigger("Die");
  world.frame(kStep);
  EXPECT_EQ(a.currentStateName(), "Dead");
  EXPECT_FLOAT_EQ(a.normalizedTime(), 0.0f);  // restarted
}

// A layer's weight mixes its pose over what the layers below it give, and parts that no clip names
// are left alone.
TEST_F(AnimatorTest, LayerWeightDecidesHowMuchALayerMovesItsParts) {
  file("animation/upper.json", R"({"tracks": [{"path": "Arm", "position": [{"time": 0, "value": [0, 6, 0]}]},
      {"path": "Arm/Hand", "rotation": [{"time": 0, "euler": [0, 90, 0]}]}]})");
  file("animation/base.json", R"({"tracks": [{"path": "Arm", "position": [{"time": 0, "value": [0, 2, 0]}]}]})");
  file("animation/ctl.json", R"({"layers": [{"name": "Base", "states": [{"name": "B", "clip": "animation/base.json"}]},
      {"name": "Upper", "states": [{"name": "U", "clip": "animation/upper.json"}]}]})");
  struct Case {
    // The weight given to the upper layer, then the arm height and hand turn expected from it;
    // this armY is a number, not the fixture's method.
    float weight, armY, handYaw;
  };
  // The base puts the arm at 2 and the upper layer at 6, so a weight of 0.25 gives 2 + 4 * 0.25 =
  // 3. Only the upper layer turns the hand, so it mixes with the unturned hand: 90 * 0.25 = 22.5
  // degrees.
  const Case cases[] = {{0, 2, 0}, {1, 6, 90}, {0.5f, 4, 45}, {0.25f, 3, 22.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.weight);
    // A new rig for each weight, so no pose or weight carries over from the case before.
    Animator& a = rig("animation/ctl.json");
    // Placed before the frames run, so an animator that wrote rest poses to parts outside its
    // clips would move the leg back and be caught.
    part("/Rig/Leg").transform().setLocalPosition({7, 0, 0});  // moved by code, in no clip
    a.setLayerWeight(1, c.weight);
    EXPECT_FLOAT_EQ(a.layerWeight(1), c.weight);
    frames(2, kStep);
    EXPECT_NEAR(armY(), c.armY, 1e-5f);
    EXPECT_NEAR(yaw(part("/Rig/Arm/Hand")), c.handYaw, 1e-3f);
    EXPECT_EQ(part("/Rig/Leg").transform().localPosition(), glm::vec3(7, 0, 0));
  }
}

// A part that some clip of the controller moves does not keep its last pose once the playing state
// leaves it alone.
TEST_F(AnimatorTest, PartsNoPlayingStateMovesReturnToTheirRestPose) {
  file("animation/ctl.json", R"({"parameters": [{"name": "Go", "type": "trigger"}], "layers": [{"name": "Base", "states": [
      {"name": "Raise", "clip": "animation/raise.json",
       "transitions": [{"to": "Empty", "conditions": [{"parameter": "Go", "mode": "if"}]}]},
      {"name": "Empty"}]}]})");
  Animator& a = rig("animation/ctl.json");
  // Half of the clip: 1 + 4 * 0.5 = 3.
  frames(2, kStep);
  EXPECT_FLOAT_EQ(armY(), 3.0f);
  // Empty has no clip, so from here nothing drives the arm, and it drops from 3 to its rest
  // height.
  a.setTrigger("Go");
  world.frame(kStep);
  EXPECT_FLOAT_EQ(armY(), 1.0f);  // where the scene put it
}

// A clip's curve writes a float parameter while its state plays, over the default and over what
// code sets.
TEST_F(AnimatorTest, FloatCurvesDriveTheirParameter) {
  file("animation/walk.json", R"({"loop": true, "curves": [{"parameter": "WalkSpeed", "keys": [{"time": 0, "value": 0},
      {"time": 1, "value": 2}]}]})");
  file("animation/ctl.json", R"({"parameters": [{"name": "WalkSpeed", "type": "float", "default": 9},
      {"name": "Stop", "type": "trigger"}], "layers": [{"name": "Base", "states": [
      {"name": "Walk", "clip": "animation/walk.json",
       "transitions": [{"to": "Stand", "conditions": [{"parameter": "Stop", "mode": "if"}]}]},
      {"name": "Stand"}]}]})");
  Animator& a = rig("animation/ctl.json");
  // No frame has run yet, so the curve has written nothing and the default shows.
  EXPECT_FLOAT_EQ(a.getFloat("WalkSpeed"), 9.0f);
  // Half a second into a curve from 0 to 2 over one second gives 1.
  frames(2, kStep);
  EXPECT_FLOAT_EQ(a.getFloat("WalkSpeed"), 1.0f);
  a.setFloat("WalkSpeed", 100);  // the curve has the last word
  // At 0.75 of the clip the curve writes 1.5 and the 100 is lost.
  world.frame(kStep);
  EXPECT_FLOAT_EQ(a.getFloat("WalkSpeed"), 1.5f);
  // Stand has no curve. The parameter goes back to its default of 9, neither keeping the curve's
  // last 1.5 nor bringing back the 100.
  a.setTrigger("Stop");
  world.frame(kStep);
  EXPECT_FLOAT_EQ(a.getFloat("WalkSpeed"), 9.0f);  // no curve plays: its default
}

// Jumps straight to a state without a transition leading there, with the layer given or found by
// the state's name.
TEST_F(AnimatorTest, PlayJumpsToAStateAtANormalizedTime) {
  file("animation/ctl.json", R"({"layers": [{"name": "Base", "states": [{"name": "Low", "clip": "animation/low.json"},
      {"name": "Up", "clip": "animation/raise.json"}]},
      {"name": "Extra", "weight": 1, "states": [{"name": "Idle"}, {"name": "Swing", "clip": "animation/loop.json"}]}]})");
  Animator& a = rig("animation/ctl.json");
  world.frame(kStep);
  a.play("Up", 0, 0.5f);
  // Read before the next frame: the jump takes effect within the call.
  EXPECT_EQ(a.currentStateName(0), "Up");
  // Time runs on from the given 0.5, so a frame later the clip is at 0.75 and the arm at 1 + 4 *
  // 0.75 = 4.
  world.frame(kStep);
  EXPECT_FLOAT_EQ(a.normalizedTime(0), 0.75f);
  EXPECT_FLOAT_EQ(armY(), 4.0f);
  a.play("Swing");  // found in the layer that has it
  EXPECT_EQ(a.currentStateName(1), "Swing");
  // A name found in no layer is logged and the playing state stays as it was.
  a.play("Nowhere");
  EXPECT_TRUE(log::recordContains("/Rig: Animator has no state \"Nowhere\""));
  EXPECT_EQ(a.currentStateName(0), "Up");
}

// The animator's speed multiplies the state's, and the sign of the product gives the direction.
// Played backwards, a clip starts from its end.
TEST_F(AnimatorTest, SpeedScalesTimeAndNegativeStateSpeedPlaysBackwards) {
  file("animation/ctl.json", R"({"layers": [{"name": "Base", "states": [{"name": "Back", "clip": "animation/raise.json",
      "speed": -1}]}]})");
  Animator& a = rig("animation/ctl.json");
  // From the end, at height 5, a quarter of the clip back: 1 + 4 * 0.75 = 4.
  world.frame(kStep);
  EXPECT_FLOAT_EQ(armY(), 4.0f);  // a quarter back from the end
  a.speed = 2;
  world.frame(kStep);
  // Normalized time counts the share already played, whichever way the clip runs: 0.25 + 0.25 * 2
  // = 0.75. The clip itself is then at 1 - 0.75 = 0.25, so the arm is at 1 + 4 * 0.25 = 2.
  EXPECT_FLOAT_EQ(a.normalizedTime(), 0.75f);
  EXPECT_FLOAT_EQ(armY(), 2.0f);
}

// Three ways to stop an animator, each of which has to leave the pose exactly where it was.
TEST_F(AnimatorTest, NothingMovesWhileDisabledInactiveOrPaused) {
  file("animation/ctl.json", R"({"parameters": [{"name": "Go", "type": "trigger"}], "layers": [{"name": "Base", "states": [
      {"name": "Low", "clip": "animation/low.json",
       "transitions": [{"to": "Up", "conditions": [{"parameter": "Go", "mode": "if"}]}]},
      {"name": "Up", "clip": "animation/raise.json"}]}]})");
  struct Case {
    const char* name;
    // What brings the stop about, and what undoes it after the check.
    std::function<void(Animator&)> stop, resume;
  };
  const Case cases[] = {
      {"animator disabled", [](Animator& a) { a.setEnabled(false); }, [](Animator& a) { a.setEnabled(true); }},
      {"object inactive", [](Animator& a) { a.object().setActive(false); }, [](Animator& a) { a.object().setActive(true); }},
      {"time scale 0", [this](Animator&) { world.time().timeScale = 0; }, [this](Animator&) { world.time().timeScale = 1; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Animator& a = rig("animation/ctl.json");
    a.setTrigger("Go");
    // The first frame enters Up and the second plays a quarter of it, so the arm stands at 2, in
    // the middle of its move. Three more running frames would take it to 5, which makes a missed
    // stop visible.
    frames(2, kStep);
    EXPECT_EQ(a.currentStateName(), "Up");
    const float y = armY();
    c.stop(a);
    frames(3, kStep);
    EXPECT_FLOAT_EQ(armY(), y);
    // The time scale belongs to the world and not to the rig, so leaving it at 0 would hold for
    // whatever ran next.
    c.resume(a);
  }
  // Three rigs were built, but only the last still counts: an animator that was switched off and
  // on in an earlier case leaves no entry behind.
  EXPECT_EQ(world.system<AnimationSystem>()->count(), 1u);
}

// Deactivating the object forgets the playing state at once, without waiting for a frame.
TEST_F(AnimatorTest, SwitchingOffSendsItBackToItsDefaultStateKeepingLaterParameters) {
  file("animation/ctl.json", R"({"parameters": [{"name": "Go", "type": "trigger"}], "layers": [{"name": "Base", "states": [
      {"name": "Low", "clip": "animation/low.json",
       "transitions": [{"to": "Up", "conditions": [{"parameter": "Go", "mode": "if"}]}]},
      {"name": "Up", "clip": "animation/raise.json"}]}]})");
  Animator& a = rig("animation/ctl.json");
  a.setTrigger("Go");
  // Up is now a quarter through, so a state merely resumed later would not be at 0.
  frames(2, kStep);
  a.object().setActive(false);
  EXPECT_EQ(a.currentStateName(), "Low");
  a.setTrigger("Go");  // set while off: kept for when it comes back
  a.object().setActive(true);
  // Low is left through the kept trigger, and Up is entered afresh at 0 rather than going on from
  // 0.25.
  world.frame(kStep);
  EXPECT_EQ(a.currentStateName(), "Up");
  EXPECT_FLOAT_EQ(a.normalizedTime(), 0.0f);
}

// Calls that fit nothing in the controller are reported with the object's path and change nothing,
// so a misspelt name in a script does not stop the game.
TEST_F(AnimatorTest, MisusedNamesAreLoggedAndIgnored) {
  file("animation/ctl.json", R"({"parameters": [{"name": "F", "type": "float"}], "layers": [{"name": "Base",
      "states": [{"name": "A"}]}]})");
  Animator& a = rig("animation/ctl.json");
  a.setTrigger("Nope");
  a.setBool("F", true);
  // The controller has one layer, index 0, so 3 is out of range.
  a.setLayerWeight(3, 1);
  EXPECT_TRUE(log::recordContains("/Rig: Animator has no parameter \"Nope\""));
  EXPECT_TRUE(log::recordContains("/Rig: Animator parameter \"F\" is a float, not a bool"));
  EXPECT_TRUE(log::recordContains("/Rig: Animator has no layer 3"));
  // The bool call must not have been converted and stored as 1.
  EXPECT_FLOAT_EQ(a.getFloat("F"), 0.0f);
  // With the controller gone, reads give an empty answer and writes are logged.
  a.controller.reset();
  EXPECT_EQ(a.currentStateName(), "");
  a.setTrigger("F");
  EXPECT_TRUE(log::recordContains("/Rig: Animator has no controller"));
}

// Low's clip in the second controller names the arm too. If the swap took the arm's present pose
// as its rest pose, the rest height would become 5 instead of 1.
TEST_F(AnimatorTest, ASwappedControllerKeepsTheRestPoseOfPartsBoundBefore) {
  file("animation/ctl.json", R"({"layers": [{"name": "Base", "states": [{"name": "Up", "clip": "animation/raise.json"}]}]})");
  file("animation/other.json", R"({"layers": [{"name": "Base", "states": [
      {"name": "Empty", "transitions": [{"to": "Low", "exitTime": 0.5}]}, {"name": "Low", "clip": "animation/low.json"}]}]})");
  Animator& a = rig("animation/ctl.json");
  // One full second: Up does not loop and has reached its last key.
  frames(4, kStep);
  EXPECT_FLOAT_EQ(armY(), 5.0f);
  a.controller = world.assets().load<AnimatorController>("animation/other.json");
  // The swap shows in the next frame. Empty plays first and drives nothing, so the arm has to show
  // its rest pose.
  world.frame(kStep);
  EXPECT_EQ(a.currentStateName(), "Empty");
  EXPECT_FLOAT_EQ(armY(), 1.0f);  // the scene's pose, not the one the old controller left
}

// Scripts use operation names and lists of values; the answers must agree with what the C++
// methods would give.
TEST_F(AnimatorTest, ScriptsReachTheAnimatorThroughItsOperations) {
  file("animation/ctl.json", R"({"parameters": [{"name": "Go", "type": "trigger"}, {"name": "On", "type": "bool"}],
    "layers": [{"name": "Base", "states": [
      {"name": "Low", "clip": "animation/low.json",
       "transitions": [{"to": "Up", "duration": 1, "conditions": [{"parameter": "Go", "mode": "if"}]}]},
      {"name": "Up", "clip": "animation/raise.json"}]}, {"name": "Power", "states": [{"name": "P"}]}]})");
  Animator& a = rig("animation/ctl.json");
  Object& o = a.object();
  o.sendMessage("SetTrigger", std::vector<Value>{Value("Go")});
  o.sendMessage("SetBool", std::vector<Value>{Value("On"), Value(true)});
  o.sendMessage("SetLayerWeight", std::vector<Value>{Value(1), Value(0.5f)});
  // The first frame takes the trigger and starts the one-second fade, the second moves it on by a
  // quarter, so the queries below find it under way.
  frames(2, kStep);
  const TypeInfo& type = a.type();
  // Operations are looked up by name and number of arguments, so a call has to pass the full list,
  // the layer index included.
  auto call = [&](const char* op, std::vector<Value> args) { return callOp(*type.op(op, args.size()), a, args); };
  EXPECT_EQ(call("CurrentState", {Value(0)}).as<std::string>(), "Low");
  EXPECT_EQ(call("NextState", {Value(0)}).as<std::string>(), "Up");
  EXPECT_TRUE(call("IsInTransition", {Value(0)}).as<bool>());
  EXPECT_TRUE(call("GetBool", {Value("On")}).as<bool>());
  EXPECT_FLOAT_EQ(call("GetLayerWeight", {Value(1)}).as<float>(), 0.5f);
  // The arguments go in the order of Animator::play: state, layer, normalized time.
  call("Play", {Value("Up"), Value(0), Value(0.5f)});
  EXPECT_FLOAT_EQ(call("NormalizedTime", {Value(0)}).as<float>(), 0.5f);
}

// A copied animator must drive the copy's arm and keep its own time. Bound to the original's
// parts, it would leave the copied arm still.
TEST_F(AnimatorTest, ACopyFromATemplatePlaysOnItsOwnParts) {
  file("animation/ctl.json", R"({"layers": [{"name": "Base", "states": [{"name": "Up", "clip": "animation/raise.json"}]}]})");
  Animator& a = rig("animation/ctl.json");
  Object& copy = world.instantiate(a.object(), {10, 0, 0}, glm::quat(1, 0, 0, 0));
  frames(2, kStep);
  EXPECT_FLOAT_EQ(copy.find("Arm")->transform().localPosition().y, 3.0f);
  EXPECT_FLOAT_EQ(armY(), 3.0f);
  // Starts the copy's state over while the original plays on, so one frame later the two arms
  // differ: the copy at 0.25 is at height 2, the original at 0.75 at height 4.
  copy.getComponent<Animator>()->play("Up", 0, 0);
  world.frame(kStep);
  EXPECT_FLOAT_EQ(copy.find("Arm")->transform().localPosition().y, 2.0f);
  EXPECT_FLOAT_EQ(armY(), 4.0f);
}

}  // namespace
}  // namespace engine::test
