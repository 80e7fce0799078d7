// Content values that make no sense are refused when the scene is read, naming the file, the
// object path and the field, and the scene that was there stays.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/error.h"
#include "level_world.h"

namespace ironshift::test {
namespace {

struct BadValue {
  // Becomes the test's name, so it may hold letters, digits and underscores but no spaces or dots.
  const char* name;
  const char* component;  // one component entry of the object /Thing
  // Text the error must contain: file, object path, component and field, then the reason.
  const char* message;
};

// Shows the case by its name in GoogleTest's output, not as raw bytes.
std::ostream& operator<<(std::ostream& os, const BadValue& b) { return os << b.name; }

class ContentValuesTest : public ::testing::TestWithParam<BadValue> {};

TEST_P(ContentValuesTest, RefusedAtLoadWithFileObjectAndField) {
  LevelWorld level;
  // A good scene comes first, so there is something that the refused load could destroy.
  level.loadText(R"({"objects": [{"name": "Before"}]})");
  const std::string scene =
      std::string(R"({"objects": [{"name": "Thing", "components": [)") + GetParam().component + "]}]}";
  // The load is wrapped in a lambda because ThrowsMessage calls it itself and inspects the
  // exception.
  EXPECT_THAT([&] { level.world().scenes().loadFromText("bad.json", scene); },
              testing::ThrowsMessage<engine::Error>(testing::HasSubstr(GetParam().message)));
  // A frame is run first, so a scene change put off until then would show up in the checks below.
  level.frames(1);
  EXPECT_NE(level.world().find("/Before"), nullptr);
  EXPECT_EQ(level.world().find("/Thing"), nullptr);
}

// The font cases cover two separate rules, one on '..' and one on absolute paths, each with its
// own message.
INSTANTIATE_TEST_SUITE_P(
    Values, ContentValuesTest,
    ::testing::Values(
        BadValue{"NegativeLevelTime", R"({"type": "LevelStats", "time": -30})",
                 "bad.json: /Thing: LevelStats.time: must be a number of at least 0, not -30"},
        BadValue{"NegativeMass", R"({"type": "RigidBody", "mass": -2})",
                 "bad.json: /Thing: RigidBody.mass: must be a number of at least 0, not -2"},
        BadValue{"NegativeDrag", R"({"type": "RigidBody", "drag": -0.5})",
                 "bad.json: /Thing: RigidBody.drag: must be a number of at least 0"},
        BadValue{"FontClimbingOut", R"({"type": "Text", "font": "../../../../../../etc/passwd"})",
                 "bad.json: /Thing: Text.font: path '../../../../../../etc/passwd' must not contain '..'"},
        BadValue{"FontAbsolute", R"({"type": "Text", "font": "/etc/passwd"})",
                 "bad.json: /Thing: Text.font: path '/etc/passwd' must be relative to the content folder"}),
    [](const ::testing::TestParamInfo<BadValue>& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace ironshift::test
