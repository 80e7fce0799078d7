/*
 * Checks how controller JSON becomes an AnimatorController, and what the loader says when the JSON
 * is wrong. Each case writes its text into the throwaway content folder, loads it through the
 * asset store, and then looks at the resulting fields or at the text of the thrown Error. Names in
 * the JSON (states, parameters) come out as indexes, so many checks compare positions in the
 * lists. The last test goes through a whole scene, to see that the error gathers the scene's place
 * as well as the controller's.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "animation/controller.h"
#include "core/error.h"
#include "fixture.h"

namespace engine::test {
namespace {

struct ControllerFiles : AnimationTest {
  ControllerFiles() {
    // The clips overlap on purpose: walk turns Leg and wave scales it, so a controller using both
    // has to merge them. The curve in walk also means that a controller using it must declare
    // WalkSpeed as a float parameter; one of the bad cases leaves that out.
    file("animation/walk.json", R"({"loop": true, "tracks": [{"path": "Leg", "rotation": [{"time": 0, "euler": [0, 0, 0]},
        {"time": 1, "euler": [30, 0, 0]}]}], "curves": [{"parameter": "WalkSpeed", "keys": [{"time": 0, "value": 2}]}]})");
    file("animation/wave.json", R"({"tracks": [{"path": "Arm", "position": [{"time": 0, "value": [0, 1, 0]}]},
        {"path": "Leg", "scale": [{"time": 0, "value": 1}]}]})");
  }
  std::shared_ptr<AnimatorController> load(const std::string& text) {
    file("animation/ctl.json", text);
    // Each load reuses one path with new text, so the store is emptied first; a controller kept
    // from an earlier load would be checked in place of the new one.
    world.assets().clear();
    return world.assets().load<AnimatorController>("animation/ctl.json");
  }
};

TEST_F(ControllerFiles, ReadsParametersLayersAndTransitions) {
  auto c = load(R"({
    "parameters": [{"name": "Go", "type": "trigger"}, {"name": "WalkSpeed", "type": "float", "default": 0.5},
                   {"name": "Mode", "type": "int", "default": 2}, {"name": "Armed", "type": "bool", "default": true}],
    "layers": [
      {"name": "Base", "defaultState": "Walk", "states": [
        {"name": "Idle", "transitions": [{"to": "Walk", "conditions": [{"parameter": "Go", "mode": "if"}]}]},
        {"name": "Walk", "clip": "animation/walk.json", "speed": -2,
         "transitions": [{"to": "Idle", "exitTime": 0.75, "duration": 0.2, "offset": 0.5}]}],
       "anyState": [{"to": "Idle", "conditions": [{"parameter": "Mode", "mode": "equals", "threshold": 3}], "toSelf": true}]},
      {"name": "Upper", "states": [{"name": "Wave", "clip": "animation/wave.json"}]}]})");
  ASSERT_EQ(c->parameters.size(), 4u);
  EXPECT_EQ(c->parameters[1].number, 0.5f);
  // The default of an int parameter is held in the same number field as a float's, while a bool
  // uses flag.
  EXPECT_EQ(c->parameters[2].number, 2.0f);
  EXPECT_TRUE(c->parameters[3].flag);
  ASSERT_EQ(c->layers.size(), 2u);
  EXPECT_EQ(c->layers[0].weight, 1.0f);
  EXPECT_EQ(c->layers[1].weight, 0.0f);  // added layers start weighted out
  // "Walk" is the second state, hence index 1. The Upper layer names no default and gets its first
  // state, 0.
  EXPECT_EQ(c->layers[0].defaultState, 1);
  EXPECT_EQ(c->layers[1].defaultState, 0);
  const AnimatorState& walk = c->layers[0].states[1];
  EXPECT_EQ(walk.speed, -2.0f);
  ASSERT_EQ(walk.transitions.size(), 1u);
  // The flag follows from "exitTime" being present in the JSON; there is no key for it.
  EXPECT_TRUE(walk.transitions[0].hasExitTime);
  EXPECT_EQ(walk.transitions[0].offset, 0.5f);
  // A target is an index into the states of the same layer: Idle goes to "Walk", which is 1.
  EXPECT_EQ(c->layers[0].states[0].transitions[0].target, 1);
  EXPECT_TRUE(c->layers[0].anyState[0].toSelf);
  // Parts are gathered from every clip, with what each one moves.
  ASSERT_EQ(c->parts.size(), 2u);
  // Leg comes first because walk.json is met before wave.json. Its channels join the rotation from
  // walk with the scale from wave, while Arm has the position from wave alone.
  EXPECT_EQ(c->parts[0].path, "Leg");
  EXPECT_EQ(c->parts[0].channels, kRotation | kScale);
  EXPECT_EQ(c->parts[1].channels, kPosition);
  // WalkSpeed is parameter 1, and the curve in walk.json is what puts it on this list.
  EXPECT_EQ(c->curveDrivenParameters, std::vector<int>{1});
}

TEST_F(ControllerFiles, BadDataNamesTheFileAndThePlace) {
  // One good layer with room for one bad piece: `%s` is replaced by each case's states.
  struct Case {
    // Goes between the brackets of the "parameters" array, so an empty string declares none.
    const char* params;
    const char* states;
    // Matched as a substring, so a case may start partway along the place; the first one spells
    // out the file name too.
    const char* message;
  };
  // Each row has a single mistake and is otherwise loadable, so the message can be pinned to it.
  // For example, "less" on the float F passes the name and type checks and fails just for its
  // absent threshold, while "if" on F already fails on the type.
  const Case cases[] = {
      {"", R"([{"name": "A", "transitions": [{"to": "B", "exitTime": 1}]}])",
       "animation/ctl.json: layers[0].states[0].transitions[0].to: unknown state \"B\""},
      {"", R"([{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "Jump", "mode": "if"}]}]}])",
       "layers[0].states[0].transitions[0].conditions[0].parameter: unknown parameter \"Jump\""},
      {R"({"name": "F", "type": "float"})",
       R"([{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "F", "mode": "if"}]}]}])",
       "conditions[0].mode: \"if\" does not apply to the float parameter \"F\""},
      {R"({"name": "T", "type": "trigger"})",
       R"([{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "T", "mode": "ifNot"}]}]}])",
       "\"ifNot\" does not apply to the trigger parameter \"T\""},
      {R"({"name": "B", "type": "bool"})",
       R"([{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "B", "mode": "greater", "threshold": 1}]}]}])",
       "\"greater\" does not apply to the bool parameter \"B\""},
      {R"({"name": "F", "type": "float"})",
       R"([{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "F", "mode": "above", "threshold": 1}]}]}])",
       "conditions[0].mode: unknown mode \"above\""},
      {R"({"name": "F", "type": "float"})",
       R"([{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "F", "mode": "less"}]}]}])",
       "conditions[0]: \"less\" needs a \"threshold\""},
      {R"({"name": "B", "type": "bool"})",
       R"([{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "B", "mode": "if", "threshold": 1}]}]}])",
       "conditions[0].threshold: \"if\" takes no threshold"},
      {"", R"([{"name": "A", "transitions": [{"to": "A"}]}])",
       "layers[0].states[0].transitions[0]: a transition needs conditions or an exit time"},
      {"", R"([{"name": "A", "transitions": [{"to": "A", "exitTime": 1, "duration": -1}]}])",
       "transitions[0].duration: must be at least 0"},
      {"", R"([{"name": "A", "transitions": [{"to": "A", "exitTime": 1, "toSelf": true}]}])",
       "transitions[0].toSelf: only transitions from any state"},
      {"", R"([{"name": "A", "clip": "animation/missing.json"}])",
       "layers[0].states[0].clip: no clip file \"animation/missing.json\" under content/"},
      {"", R"([{"name": "A", "clip": "animation/broken.json"}])",
       "layers[0].states[0].clip: animation/broken.json: tracks[0].scale[1].time: keys out of order"},
      {"", R"([{"name": "A", "clip": "animation/walk.json"}])",
       "layers[0].states[0].clip: animation/walk.json has a curve for \"WalkSpeed\", which is not a float parameter"},
      {"", R"([{"name": "A"}, {"name": "A"}])", "layers[0].states[1].name: a second state \"A\""},
      {"", R"([{"name": "A", "spead": 2}])", "layers[0].states[0].spead: unknown key"},
      {"", R"([])", "layers[0].states: a layer needs at least one state"},
      {R"({"name": "X", "type": "double"})", R"([{"name": "A"}])",
       "parameters[0].type: unknown parameter type \"double\""},
      {R"({"name": "X", "type": "trigger", "default": true})", R"([{"name": "A"}])",
       "parameters[0].default: a trigger has no default"},
      {R"({"name": "X", "type": "int", "default": 0.5})", R"([{"name": "A"}])",
       "parameters[0].default: expected an integer"},
  };
  // The second key goes back from time 1 to 0, so the clip's error points at scale[1]. The state's
  // place is put in front of it, which shows that errors from a nested file keep both positions.
  file("animation/broken.json", R"({"tracks": [{"path": "A", "scale": [{"time": 1, "value": 1}, {"time": 0, "value": 2}]}]})");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.states);
    const std::string text = std::string(R"({"parameters": [)") + c.params + R"(], "layers": [{"name": "Base", "states": )" +
                             c.states + "}]}";
    // The matcher calls the lambda itself and wants an Error; returning normally or throwing
    // another type fails the case, and the loop goes on to the next.
    EXPECT_THAT([&] { load(text); }, testing::ThrowsMessage<Error>(testing::HasSubstr(c.message)));
  }
}

TEST_F(ControllerFiles, LayerLevelMistakes) {
  // These cases give the whole document, because the wrapper in the test above supplies a valid
  // layer list, and the mistakes here lie in that outer part.
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {R"({"layers": []})", "animation/ctl.json: layers: a controller needs at least one layer"},
      {R"({"parameters": []})", "animation/ctl.json: (top level): missing \"layers\""},
      {R"({"layers": [{"name": "L", "defaultState": "Nope", "states": [{"name": "A"}]}]})",
       "layers[0].defaultState: unknown state \"Nope\""},
      {R"({"layers": [{"name": "L", "weight": 2, "states": [{"name": "A"}]}]})",
       "layers[0].weight: a layer weight lies between 0 and 1"},
      {R"({"layers": [{"name": "L", "states": [{"name": "A"}], "anyState": [{"to": "A", "exitTime": 0.5}]}]})",
       "layers[0].anyState[0].exitTime: a transition from any state has no exit time"},
      {R"({"layers": [{"name": "L", "states": [{"name": "A"}]}, {"name": "L", "states": [{"name": "A"}]}]})",
       "layers[1].name: a second layer \"L\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_THAT([&] { load(c.text); }, testing::ThrowsMessage<Error>(testing::HasSubstr(c.message)));
  }
}

TEST_F(ControllerFiles, ASceneNamingABadControllerFailsWithBothPlaces) {
  // "Opne" names no state, so the controller cannot load and rig throws while the scene is being
  // read.
  file("animation/ctl.json", R"({"layers": [{"name": "Base", "states": [{"name": "A", "transitions": [{"to": "Opne", "exitTime": 1}]}]}]})");
  try {
    rig("animation/ctl.json");
    // Reached only if rig returns; without it, a load that wrongly succeeds would pass the test
    // unnoticed.
    ADD_FAILURE() << "loaded";
  } catch (const Error& e) {
    // The places run from outside in: scene file, object, component field, controller file, then
    // the spot inside it. Searching for the whole chain also checks that order.
    EXPECT_NE(std::string(e.what()).find("scenes/Test.json: /Rig: Animator.controller: animation/ctl.json: "
                                         "layers[0].states[0].transitions[0].to: unknown state \"Opne\""),
              std::string::npos)
        << e.what();
  }
}

}  // namespace
}  // namespace engine::test
