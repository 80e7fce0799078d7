/*
 * Plays small clips and checks which animation events reach the components on the animator's
 * object, how often and in what order. The clips and controllers are written as JSON, a scene is
 * loaded around them, and frames of 0.25 s are run before the Listener's record is compared. The
 * step is exact in binary, so events can be placed right on a frame's edge, where firing twice or
 * not at all is the risk. The cases cover loops, cross-fades, reverse play, switching off and
 * layer weight.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "animation/scenario_commands.h"
#include "fixture.h"
#include "log/log.h"
#include "scenario/extensions.h"

namespace engine::test {
namespace {


using Heard = std::vector<std::string>;

struct EventsTest : AnimationTest {
  // One state playing `clip` (with `stateExtra` JSON keys), in a controller of one layer.
  Animator& playing(const std::string& clip, const std::string& stateExtra = "") {
    file("animation/clip.json", clip);
    // stateExtra lands right after the clip's value, so it has to bring its own leading comma, as
    // in `, "speed": -1`.
    file("animation/ctl.json", R"({"layers": [{"name": "Base", "states": [{"name": "S", "clip": "animation/clip.json")" +
                                    stateExtra + "}]}]}");
    // The same two paths are rewritten for each case, so what was loaded from them before is
    // dropped.
    world.assets().clear();
    return rig("animation/ctl.json");
  }
};

TEST_F(EventsTest, AnEventFiresOncePerPassEvenWhenAFrameStepsOverIt) {
  struct Case {
    const char* name;
    float time;
    bool loop;
    int frames;
    int hits;
  };
  // With 0.25 s steps, 12 frames cover 3 s: a looped event at 0.3 fires at 0.3, 1.3 and 2.3. Eight
  // frames end exactly at 2 s, so an event at 0 fires at 0, 1 and 2, but one at the end fires at 1
  // and 2. Three frames reach 0.75, short of 0.9.
  const Case cases[] = {
      {"inside a frame, once", 0.3f, false, 12, 1},
      {"at the start of a clip", 0.0f, false, 12, 1},
      {"at the end of a clip", 1.0f, false, 12, 1},
      {"on a frame boundary", 0.5f, false, 12, 1},
      {"each pass of a loop", 0.3f, true, 12, 3},
      {"start of a loop: at the start and at each wrap", 0.0f, true, 8, 3},
      {"end of a loop: at each wrap", 1.0f, true, 8, 2},
      {"not reached yet", 0.9f, false, 3, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Doubled braces are literal ones to fmt, and a bool prints as true or false, which is valid
    // JSON.
    playing(fmt::format(R"({{"length": 1, "loop": {}, "events": [{{"time": {}, "function": "Hit"}}]}})", c.loop, c.time));
    frames(c.frames, kStep);
    // The parentheses pick the constructor taking a count and a value, so 0 hits gives an empty
    // list.
    EXPECT_EQ(heard(), Heard(static_cast<size_t>(c.hits), "Hit"));
  }
}

TEST_F(EventsTest, ALongFrameFiresEveryPassItCrosses) {
  // A 1/8 s loop: one quarter-second frame makes two passes.
  playing(R"({"length": 0.125, "loop": true, "events": [{"time": 0.0625, "function": "Count", "int": 1},
      {"time": 0.1, "function": "Say", "string": "late"}]})");
  world.frame(kStep);
  EXPECT_EQ(heard(), (Heard{"Count:1", "Say:late", "Count:1", "Say:late"}));
}

TEST_F(EventsTest, EventsReachEveryComponentThatHasTheOperation) {
  playing(R"({"events": [{"time": 0.1, "function": "Hit"}, {"time": 0.2, "function": "Count", "int": 3},
      {"time": 0.2, "function": "Say", "string": "go"}, {"time": 0.2, "function": "Bell", "float": 2.5},
      {"time": 0.2, "function": "Nobody"}], "length": 1})");
  Object& rigObject = *world.find("/Rig");
  // Added after the scene is live, and still expected to hear the next frame's events.
  OtherListener& other = rigObject.addComponent<OtherListener>();
  OtherListener& onChild = world.find("/Rig/Arm")->addComponent<OtherListener>();
  // One step of 0.25 s passes both 0.1 and 0.2, so the whole event list fires in this frame.
  world.frame(kStep);
  // An operation taking nothing still hears an event with an argument.
  EXPECT_EQ(heard(), (Heard{"Hit", "Count:3", "Say:go", "Bell"}));
  EXPECT_EQ(other.hits, 1);
  EXPECT_EQ(onChild.hits, 0);  // only the animator's own object
  EXPECT_TRUE(log::recordContains("/Rig: no component has the operation \"Nobody\" an animation event calls"));
}

TEST_F(EventsTest, EventsDoNotFireTwiceAtATransition) {
  // A ends with an event at its very end and hands over at that moment to B, whose first
  // event is at its very start; with and without a cross-fade.
  for (const char* duration : {"0", "0.5"}) {
    SCOPED_TRACE(duration);
    file("animation/a.json", R"({"length": 1, "events": [{"time": 1, "function": "Hit"}]})");
    file("animation/b.json", R"({"length": 1, "loop": true, "events": [{"time": 0, "function": "Bell"}]})");
    file("animation/ctl.json", std::string(R"({"layers": [{"name": "Base", "states": [
        {"name": "A", "clip": "animation/a.json", "transitions": [{"to": "B", "exitTime": 1, "duration": )") +
                                   duration + R"(}]},
        {"name": "B", "clip": "animation/b.json"}]}]})");
    world.assets().clear();
    Animator& a = rig("animation/ctl.json");
    // Four frames end exactly at 1 s, the end of A. Its Hit fires there, but B's event at 0 must
    // wait for the next frame.
    frames(4, kStep);
    EXPECT_EQ(heard(), Heard{"Hit"});
    EXPECT_TRUE(a.isInTransition() || a.currentStateName() == "B");
    // Another 0.75 s outlasts the 0.5 s fade, yet B stays short of its wrap at 1 s, which would
    // ring Bell again.
    frames(3, kStep);
    EXPECT_EQ(heard(), (Heard{"Hit", "Bell"}));
    EXPECT_EQ(a.currentStateName(), "B");
  }
}

TEST_F(EventsTest, TheStateBeingLeftStillFiresDuringACrossFade) {
  // A hit volume switched on must be switched off even when the blow is cut short.
  file("animation/a.json", R"({"length": 1, "events": [{"time": 0.25, "function": "Hit"}, {"time": 0.75, "function": "Bell"}]})");
  file("animation/ctl.json", R"({"parameters": [{"name": "Go", "type": "trigger"}], "layers": [{"name": "Base", "states": [
      {"name": "A", "clip": "animation/a.json", "transitions": [
        {"to": "B", "duration": 1, "conditions": [{"parameter": "Go", "mode": "if"}]}]},
      {"name": "B"}]}]})");
  Animator& a = rig("animation/ctl.json");
  world.frame(kStep);
  a.setTrigger("Go");
  // A goes on from 0.25 to 1 and so passes 0.75, while the 1 s fade is still running.
  frames(3, kStep);
  EXPECT_TRUE(a.isInTransition());
  EXPECT_EQ(heard(), (Heard{"Hit", "Bell"}));
}

TEST_F(EventsTest, BackwardsPlayFiresAtTheSameClipTime) {
  playing(R"({"length": 1, "events": [{"time": 0.75, "function": "Hit"}, {"time": 0.25, "function": "Bell"}]})",
          R"(, "speed": -1)");
  // Reverse play starts from the clip's end: one step goes from 1 to 0.75, and two more reach
  // 0.25.
  world.frame(kStep);
  EXPECT_EQ(heard(), Heard{"Hit"});
  frames(2, kStep);
  EXPECT_EQ(heard(), (Heard{"Hit", "Bell"}));
}

TEST_F(EventsTest, NoEventsWhileOffOrWeightedOut) {
  const char* clip = R"({"length": 1, "loop": true, "events": [{"time": 0.5, "function": "Hit"}]})";
  Animator& a = playing(clip);
  a.setEnabled(false);
  frames(8, kStep);
  // The object goes inactive before the component is enabled again, so the two switches are tested
  // separately with no moment when both are on.
  a.object().setActive(false);
  a.setEnabled(true);
  frames(8, kStep);
  EXPECT_TRUE(heard().empty());

  // A layer of weight 0 has no effect at all, events included.
  file("animation/ctl.json", R"({"layers": [{"name": "Base", "states": [{"name": "Idle"}]},
      {"name": "Power", "states": [{"name": "S", "clip": "animation/clip.json"}]}]})");
  world.assets().clear();
  Animator& layered = rig("animation/ctl.json");
  frames(4, kStep);
  EXPECT_TRUE(heard().empty());
  layered.setLayerWeight(1, 1);
  // Four frames are one full pass of the loop, which crosses 0.5 once wherever the layer's time
  // stood when its weight was raised.
  frames(4, kStep);
  EXPECT_EQ(heard(), Heard{"Hit"});
}

TEST_F(EventsTest, AHandlerThatSwitchesTheAnimatorOffStopsTheRest) {
  playing(R"({"length": 1, "events": [{"time": 0.1, "function": "Hit"}, {"time": 0.2, "function": "Stop"},
      {"time": 0.2, "function": "Bell"}]})");
  // This frame passes all three events. Stop disables the Animator from inside its handler, so
  // Bell, listed after it at the same time, is dropped within the frame.
  world.frame(kStep);
  EXPECT_EQ(heard(), (Heard{"Hit", "Stop"}));
}

TEST_F(EventsTest, ScenarioScriptsCanAskWhichEventsFiredSinceTheLastLoad) {
  scenario::Extensions ext;
  addAnimationScenarioCommands(ext);
  const auto* record = ext.record("animation");
  ASSERT_NE(record, nullptr);
  playing(R"({"length": 1, "events": [{"time": 0.5, "function": "Hit"}]})");
  frames(1, kStep);
  EXPECT_FALSE(record->query(world, "Hit"));
  frames(1, kStep);
  EXPECT_TRUE(record->query(world, "Hit"));
  EXPECT_FALSE(record->query(world, "Bell"));
  // After a mark, the query looks just at events fired since, so the earlier Hit no longer counts.
  record->mark(world);
  EXPECT_FALSE(record->query(world, "Hit"));
}

}  // namespace
}  // namespace engine::test
