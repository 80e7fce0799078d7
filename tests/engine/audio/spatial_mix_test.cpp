/*
 * Checks how a sound's place relative to the listener becomes a gain and a pan, and how a pan
 * becomes a pair of channel levels. The first part is a table of placements run through one
 * parameterized test; the second is a short loop over pan values. Both tables include NaN or
 * out-of-range input, which must still give a usable result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "audio/spatial_mix.h"

namespace engine::test {
namespace {

// One row of the table: the inputs to spatialMix, then the gain and pan expected from them.
struct MixCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  ListenerPose ears;
  glm::vec3 at;
  float blend, minDistance, maxDistance;
  float gain, pan;
};

const ListenerPose kNorth{};  // at the origin, facing +Z, right is +X
// At the origin, facing +X, right is -Z; a sound at +Z is therefore on the left.
const ListenerPose kEast{{0, 0, 0}, {1, 0, 0}, {0, 0, -1}};
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class SpatialMixTest : public ::testing::TestWithParam<MixCase> {};

TEST_P(SpatialMixTest, LoudnessFallsWithDistanceAndPanFollowsDirection) {
  const MixCase& c = GetParam();
  const SpatialMix m = spatialMix(c.ears, c.at, c.blend, c.minDistance, c.maxDistance);
  EXPECT_NEAR(m.gain, c.gain, 1e-4f);
  EXPECT_NEAR(m.pan, c.pan, 1e-4f);
}

// Gain falls linearly between the two distances: 42 in a range of 4 to 80 gives 1 - 38 / 76 = 0.5.
// Blend mixes that with a flat gain of 1 and pan of 0, so at 100 with blend 0.5 the silent placed
// sound still gives 0.5. A near distance of -3 counts as 0, making 20 of 40 exactly half.
INSTANTIATE_TEST_SUITE_P(
    Placements, SpatialMixTest,
    ::testing::Values(MixCase{"FlatIgnoresPlace", kNorth, {500, 0, 0}, 0, 4, 80, 1, 0},
                      MixCase{"NaNBlendIsFlat", kNorth, {500, 0, 0}, kNaN, 4, 80, 1, 0},
                      MixCase{"WithinNearIsFull", kNorth, {0, 0, 3}, 1, 4, 80, 1, 0},
                      MixCase{"HalfwayAheadIsHalf", kNorth, {0, 0, 42}, 1, 4, 80, 0.5f, 0},
                      MixCase{"HalfwayRightIsHalfAndRight", kNorth, {42, 0, 0}, 1, 4, 80, 0.5f, 1},
                      MixCase{"NearLeftIsLeft", kNorth, {-10, 0, 0}, 1, 4, 80, 1 - 6.0f / 76.0f, -1},
                      MixCase{"DiagonalIsBetween", kNorth, {3, 0, 3}, 1, 10, 80, 1, 0.70711f},
                      MixCase{"BehindIsCentred", kNorth, {0, 0, -10}, 1, 10, 80, 1, 0},
                      MixCase{"PastFarIsSilent", kNorth, {0, 0, 100}, 1, 4, 80, 0, 0},
                      MixCase{"HalfBlendMixesFlatAndPlaced", kNorth, {100, 0, 0}, 0.5f, 4, 80, 0.5f, 0.5f},
                      MixCase{"TurnedListenerHearsNorthOnItsLeft", kEast, {0, 0, 10}, 1, 20, 80, 1, -1},
                      MixCase{"OnTheEarsIsFullAndCentred", kNorth, {0, 0, 0}, 1, 4, 80, 1, 0},
                      MixCase{"EqualRangeIsAHardEdgeInside", kNorth, {0, 0, 3}, 1, 5, 5, 1, 0},
                      MixCase{"EqualRangeIsAHardEdgeOutside", kNorth, {0, 0, 6}, 1, 5, 5, 0, 0},
                      MixCase{"FarBelowNearActsAsNear", kNorth, {0, 0, 6}, 1, 5, 1, 0, 0},
                      MixCase{"NegativeNearCountsFromTheEars", kNorth, {0, 0, 20}, 1, -3, 40, 0.5f, 0}),
    [](const ::testing::TestParamInfo<MixCase>& i) { return std::string(i.param.name); });

TEST(PanBytesTest, EqualPowerFromLeftToRight) {
  struct Case {
    float pan;
    int left, right;
  };
  // Pan 0.5 puts the quieter side at 255 * sqrt(2) * cos(67.5 degrees) = 138, while the louder
  // side is capped at 255. A pan of 7 acts as 1, and NaN as centred.
  for (Case c : {Case{0, 255, 255}, Case{1, 0, 255}, Case{-1, 255, 0}, Case{0.5f, 138, 255}, Case{-0.5f, 255, 138},
                 Case{7, 0, 255}, Case{kNaN, 255, 255}}) {
    const PanBytes b = panBytes(c.pan);
    EXPECT_EQ(b.left, c.left) << "pan " << c.pan;
    EXPECT_EQ(b.right, c.right) << "pan " << c.pan;
  }
}

}  // namespace
}  // namespace engine::test
