/*
 * Checks how animation clips are sampled and how they are read from JSON. The sampling tests build
 * key lists directly and compare values between, on and outside the keys. The loading tests write
 * their text to one content file and load it through the asset store, then look at the clip, or at
 * the error that comes out of the load.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "animation/clip.h"
#include "core/error.h"
#include "fixture.h"
#include "scene/transform.h"

namespace engine::test {
namespace {

// Between two keys the value is mixed in a straight line; before the first and after the last it
// holds.
TEST(ClipSampling, KeysInterpolateAndHoldAtTheEnds) {
  // A step at t = 1: two keys at the same time jump from one value to the other.
  const std::vector<Key<glm::vec3>> keys = {
      {0, {0, 0, 0}}, {1, {10, 0, 0}}, {1, {20, 0, 0}}, {3, {40, 4, 0}}};
  struct Case {
    float time;
    glm::vec3 want;
  };
  // Just before the step 0.999 still gives 9.99, while at 1 the later of the two keys counts and
  // gives 20. From there to the key at 3, time 2 is half way: x 30, y 2.
  const Case cases[] = {
      {-1, {0, 0, 0}}, {0, {0, 0, 0}},     {0.25f, {2.5f, 0, 0}}, {0.999f, {9.99f, 0, 0}},
      {1, {20, 0, 0}}, {2, {30, 2, 0}},    {3, {40, 4, 0}},        {10, {40, 4, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.time);
    const glm::vec3 got = sampleKeys(keys, c.time);
    EXPECT_NEAR(got.x, c.want.x, 1e-4f);
    EXPECT_NEAR(got.y, c.want.y, 1e-4f);
  }
  // A lone key has nothing to mix with, so a time before it gives its value too.
  EXPECT_EQ(sampleKeys(std::vector<Key<float>>{{0.5f, 7}}, 0.0f), 7.0f);
}

// Mixing the angles as numbers would pass through 135 on the way from 0 to 270; the quaternions
// have to go through -45.
TEST(ClipSampling, RotationsTurnTheShortWayAsQuaternions) {
  const std::vector<Key<glm::quat>> keys = {{0, eulerToQuat({0, 0, 0})}, {1, eulerToQuat({0, 90, 0})},
                                            {2, eulerToQuat({0, 270, 0})}};
  const glm::vec3 half = glm::eulerAngles(sampleKeys(keys, 0.5f));
  EXPECT_NEAR(glm::degrees(half.y), 45.0f, 1e-3f);
  // 90 to 270 is a half turn either way; 0 to 270 the short way is -90.
  const std::vector<Key<glm::quat>> wrap = {{0, eulerToQuat({0, 0, 0})}, {1, eulerToQuat({0, 270, 0})}};
  const glm::quat mid = sampleKeys(wrap, 0.5f);
  // A turned vector is compared because a quaternion and its negative are the same rotation. At
  // -45 degrees forward points to (-0.71, 0, 0.71); the long way would give the opposite signs.
  const glm::vec3 fwd = mid * glm::vec3(0, 0, 1);
  EXPECT_NEAR(fwd.x, -std::sqrt(0.5f), 1e-4f);
  EXPECT_NEAR(fwd.z, std::sqrt(0.5f), 1e-4f);
}

// Loads a clip from a text. All texts share one path, so the store is cleared before each load to
// have the new text read. Errors in the text pass through to the caller.
struct ClipFiles : AnimationTest {
  std::shared_ptr<AnimationClip> load(const std::string& text) {
    file("animation/c.json", text);
    world.assets().clear();
    return world.assets().load<AnimationClip>("animation/c.json");
  }
};

// One clip with every kind of content. Its events are written out of order and two share a time,
// to show both the sorting and the ties.
TEST_F(ClipFiles, ReadsTracksCurvesAndEvents) {
  auto clip = load(R"({"loop": true, "tracks": [
      {"path": "Arm/Hand", "position": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 2, 0]}],
       "rotation": [{"time": 0, "quat": [0, 0.7071068, 0, 0.7071068]}], "scale": [{"time": 0.25, "value": 2}]},
      {"path": "", "rotation": [{"time": 0, "euler": [0, 0, 90]}]}],
    "curves": [{"parameter": "WalkSpeed", "keys": [{"time": 0, "value": 1}, {"time": 2, "value": 3}]}],
    "events": [{"time": 1.5, "function": "Late"}, {"time": 0.2, "function": "Early", "int": 4},
               {"time": 0.2, "function": "Same", "string": "x"}, {"time": 0.3, "function": "Breath", "bool": true}]})");
  EXPECT_TRUE(clip->loop);
  EXPECT_FLOAT_EQ(clip->length, 2.0f);  // the last key or event
  ASSERT_EQ(clip->tracks.size(), 2u);
  EXPECT_EQ(clip->tracks[0].path, "Arm/Hand");
  // The file gives a quaternion as x, y, z, w, while GLM's constructor takes w first; read in the
  // wrong order, this would not be 90 degrees about y.
  EXPECT_NEAR(glm::degrees(glm::eulerAngles(clip->tracks[0].rotation[0].value).y), 90.0f, 1e-3f);
  // A single number as scale applies to all three axes.
  EXPECT_EQ(clip->tracks[0].scale[0].value, glm::vec3(2.0f));
  EXPECT_EQ(clip->tracks[1].path, "");
  ASSERT_EQ(clip->events.size(), 4u);
  // Sorted by time, ties kept in file order.
  EXPECT_EQ(clip->events[0].function, "Early");
  EXPECT_EQ(clip->events[0].argument.as<int>(), 4);
  EXPECT_EQ(clip->events[1].function, "Same");
  EXPECT_EQ(clip->events[2].function, "Breath");
  EXPECT_TRUE(clip->events[2].argument.as<bool>());
  EXPECT_EQ(clip->events[3].function, "Late");
  // An event written without an argument carries none, which differs from carrying 0 or false.
  EXPECT_TRUE(clip->events[3].argument.isNone());
}

// A key at 0 alone gives no usable length, so the clip gets 1. A length in the file wins over the
// last key, 4 against 3, and loop is off unless asked for.
TEST_F(ClipFiles, LengthIsGivenOrTakenFromTheLastKey) {
  EXPECT_FLOAT_EQ(load(R"({"tracks": [{"path": "A", "scale": [{"time": 0, "value": 1}]}]})")->length, 1.0f);
  EXPECT_FLOAT_EQ(load(R"({"length": 4, "tracks": [{"path": "A", "scale": [{"time": 3, "value": 1}]}]})")->length, 4.0f);
  EXPECT_FALSE(load(R"({"events": [{"time": 0.5, "function": "F"}]})")->loop);
}

// An error must name the place down to the index, so that an author can find the bad key in a long
// file.
TEST_F(ClipFiles, BadDataNamesTheFileAndThePlace) {
  struct Case {
    const char* text;
    // Part of the expected message; rows without the file name check only the place and the
    // reason.
    const char* message;
  };
  // The row with the misspelt "scael" also lacks any keys; the unknown key must be what gets
  // reported, since it points to the real mistake.
  const Case cases[] = {
      {R"({"tracks": [{"path": "A", "position": [{"time": 0.8, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 0, 0]}]}]})",
       "animation/c.json: tracks[0].position[1].time: keys out of order: 0.5 comes after 0.8"},
      {R"({"curves": [{"parameter": "P", "keys": [{"time": 1, "value": 0}, {"time": 0, "value": 1}]}]})",
       "animation/c.json: curves[0].keys[1].time: keys out of order"},
      {R"({"tracks": [{"path": "A", "scale": [{"time": -1, "value": 1}]}]})",
       "tracks[0].scale[0].time: must be at least 0"},
      {R"({"tracks": [{"path": "A", "scale": [{"time": 0, "value": 1}]}, {"path": "A", "scale": [{"time": 0, "value": 1}]}]})",
       "tracks[1].path: a second track for \"A\""},
      {R"({"tracks": [{"path": "A", "rotation": [{"time": 0, "euler": [0, 0, 0], "quat": [0, 0, 0, 1]}]}]})",
       "tracks[0].rotation[0]: a rotation key has \"euler\""},
      {R"({"tracks": [{"path": "A", "rotation": [{"time": 0}]}]})", "tracks[0].rotation[0]: a rotation key has"},
      {R"({"tracks": [{"path": "A", "rotation": [{"time": 0, "quat": [0, 0, 0, 0]}]}]})",
       "tracks[0].rotation[0].quat: a rotation cannot be all zeros"},
      {R"({"tracks": [{"path": "A", "position": [{"time": 0, "value": [0, 0]}]}]})",
       "tracks[0].position[0].value: expected [x, y, z]"},
      {R"({"tracks": [{"path": "A"}]})", "tracks[0]: a track needs \"position\", \"rotation\" or \"scale\" keys"},
      {R"({"tracks": [{"path": "A", "position": []}]})", "tracks[0].position: needs at least one key"},
      {R"({"tracks": [{"position": [{"time": 0, "value": [0, 0, 0]}]}]})", "tracks[0]: missing \"path\""},
      {R"({"tracks": [{"path": "A", "scael": []}]})", "tracks[0].scael: unknown key"},
      {R"({"events": [{"time": 0, "function": "F", "int": 1, "string": "s"}]})",
       "events[0]: an event takes one argument at most"},
      {R"({"events": [{"time": 0, "function": ""}]})", "events[0].function: must not be empty"},
      {R"({"events": [{"time": 0, "function": "F", "int": 1.5}]})", "events[0].int: expected an integer"},
      {R"({"events": [{"time": 0, "function": "F", "bool": 1}]})", "events[0].bool: expected true or false"},
      {R"({"length": 1, "events": [{"time": 1.5, "function": "F"}]})", "length: keys or events at 1.5 lie past the length 1"},
      {R"({"length": 0})", "animation/c.json: length: must be more than 0"},
      {R"({"loop": "yes"})", "animation/c.json: loop: expected true or false"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The load sits in a lambda because the matcher has to run it and catch the error itself; no
    // exception, or one that is not an Error, fails the row.
    EXPECT_THAT([&] { load(c.text); }, testing::ThrowsMessage<Error>(testing::HasSubstr(c.message)));
  }
}

}  // namespace
}  // namespace engine::test
