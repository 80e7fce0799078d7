// What `expect` counts as holding, for each pair of kinds it can meet.

#include <gtest/gtest.h>

#include "core/world.h"
#include "scenario/compare.h"
#include "scenario/extensions.h"
#include "scene/object.h"

namespace engine::scenario {
namespace {

// A row reads as a sentence: `seen` `op` `expected`. The left value is what a script would have
// found in the world, the right one what it asked for.
struct Case {
  Value seen;
  CompareOp op;
  Value expected;
  bool holds;
};

TEST(CompareTest, ValuesCompareByKind) {
  // The world is here to own two real objects, so that the reference rows can tell the same object
  // from a different one of the same kind.
  World world{WorldOptions{}};
  Object& a = world.createObject("A");
  Object& b = world.createObject("B");
  // The tolerance rows sit on either side of 1e-4: 0.9 and 0.90005 differ by 0.00005 and are
  // equal, while 0.9 and 0.9002 differ by 0.0002 and are not. Among the none rows, an empty handle
  // counts as none but the number 0 does not. Both Lt and Ge against none are false, so an
  // ordering can't be worked out by negating its opposite. Lists of different lengths are unequal
  // even where their shared parts match.
  const Case cases[] = {
      // Ints exactly; floats (and an int with a float) within 1e-4.
      {Value(3), CompareOp::Eq, Value(3), true},
      {Value(3), CompareOp::Lt, Value(3), false},
      {Value(3), CompareOp::Le, Value(3), true},
      {Value(4), CompareOp::Gt, Value(3), true},
      {Value(0.9f), CompareOp::Eq, Value(0.90005f), true},
      {Value(0.9f), CompareOp::Eq, Value(0.9002f), false},
      {Value(0.9f), CompareOp::Ne, Value(0.9002f), true},
      {Value(1.00005f), CompareOp::Lt, Value(1), false},  // equal within the tolerance, so not less
      {Value(1.00005f), CompareOp::Le, Value(1), true},
      {Value(0.99995f), CompareOp::Ge, Value(1), true},
      {Value(2.5f), CompareOp::Gt, Value(2), true},
      {Value(-1), CompareOp::Lt, Value(0.5f), true},
      // Strings, bools.
      {Value("abc"), CompareOp::Eq, Value("abc"), true},
      {Value("abc"), CompareOp::Lt, Value("abd"), true},
      {Value(true), CompareOp::Ne, Value(false), true},
      // References by identity; an object is never its component.
      {Value(Handle<Object>(&a)), CompareOp::Eq, Value(Handle<Object>(&a)), true},
      {Value(Handle<Object>(&a)), CompareOp::Eq, Value(Handle<Object>(&b)), false},
      {Value(Handle<Object>(&a)), CompareOp::Ne, Value(Handle<Object>(&b)), true},
      // None: equal only to none; a gone thing is in no order.
      {Value(), CompareOp::Eq, Value(), true},
      {Value(Handle<Object>()), CompareOp::Eq, Value(), true},
      {Value(Handle<Object>(&a)), CompareOp::Eq, Value(), false},
      {Value(Handle<Object>(&a)), CompareOp::Ne, Value(), true},
      {Value(0), CompareOp::Eq, Value(), false},
      {Value(), CompareOp::Lt, Value(5), false},
      {Value(), CompareOp::Ge, Value(5), false},
      // Vectors part by part within the tolerance.
      {Value(glm::vec3(1, 2, 3)), CompareOp::Eq, Value(glm::vec3(1, 2, 3.00005f)), true},
      {Value(glm::vec3(1, 2, 3)), CompareOp::Eq, Value(glm::vec3(1, 2, 3.1f)), false},
      {Value(ValueList{Value(1), Value(2)}), CompareOp::Eq, Value(ValueList{Value(1), Value(2)}), true},
      {Value(ValueList{Value(1), Value(2)}), CompareOp::Eq, Value(ValueList{Value(1)}), false},
  };
  for (const auto& c : cases) {
    // The trace spells out the row, since the assertion below looks the same for each of them.
    SCOPED_TRACE(c.seen.describe() + " " + opText(c.op) + " " + c.expected.describe());
    EXPECT_EQ(compareValues(c.seen, c.op, c.expected), c.holds);
  }
}

// The asset stands on the left in one check and on the right in the other, so the path rule has to
// work from both sides.
TEST(CompareTest, AnAssetComparesWithItsPath) {
  auto asset = std::make_shared<Asset>();
  asset->setPath("sprites/heart.png");
  Value v(asset);
  EXPECT_TRUE(compareValues(v, CompareOp::Eq, Value("sprites/heart.png")));
  EXPECT_TRUE(compareValues(Value("sprites/star.png"), CompareOp::Ne, v));
}

// A mismatch of kinds throws instead of counting as "not equal", so a mistake in a script can't
// pass through `!=`. There is no conversion: "3" is not 3 and true is not 1. Two bools or two
// vectors may be tested for equality, as above, but putting them in order throws too.
TEST(CompareTest, KindsThatDoNotMeetAreScriptErrors) {
  const Case cases[] = {
      {Value("3"), CompareOp::Eq, Value(3), false},
      {Value(true), CompareOp::Eq, Value(1), false},
      {Value(true), CompareOp::Lt, Value(false), false},
      {Value(glm::vec3(0)), CompareOp::Gt, Value(glm::vec3(0)), false},
      {Value("a"), CompareOp::Lt, Value(1), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seen.describe() + " " + opText(c.op) + " " + c.expected.describe());
    EXPECT_THROW(compareValues(c.seen, c.op, c.expected), ScriptError);
  }
}

}  // namespace
}  // namespace engine::scenario
