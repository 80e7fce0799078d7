/*
 * Checks the random generator by the properties of its output instead of by stored numbers: range
 * bounds, repeatability from a seed and even spread over a disc.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "core/random.h"

namespace engine {
namespace {

TEST(RandomTest, IntegerRangesExcludeTheUpperBoundFloatRangesIncludeIt) {
  Random r(7);
  bool sawLow = false;
  for (int i = 0; i < 5000; ++i) {
    int v = r.range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    sawLow |= v == 0;
    // Floats near 2 lie about 2.4e-7 apart, so this range spans just five values and a rounding
    // step past the upper end would show.
    float f = r.range(2.0f, 2.0f + 1e-6f);
    ASSERT_GE(f, 2.0f);
    ASSERT_LE(f, 2.0f + 1e-6f);
  }
  EXPECT_TRUE(sawLow);
  EXPECT_EQ(r.range(5, 5), 5) << "an empty integer range gives its lower end";
  EXPECT_EQ(r.range(1.0f, 1.0f), 1.0f);
}

TEST(RandomTest, SameSeedSameSequence) {
  Random a(42), b(42);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a.range(0, 1000), b.range(0, 1000));
  a.seed(3);
  b.seed(3);
  EXPECT_EQ(a.value(), b.value());
}

TEST(RandomTest, PointsInsideTheUnitCircleFillIt) {
  Random r(1);
  int outerRing = 0;
  for (int i = 0; i < 4000; ++i) {
    float len = glm::length(r.insideUnitCircle());
    ASSERT_LE(len, 1.0f + 1e-6f);
    // The bool adds 0 or 1. Picking the radius uniformly would put only about 29% of the points
    // out here.
    outerRing += len > 0.7071f;
  }
  // Uniform over the area: half the points lie beyond radius 1/sqrt(2).
  EXPECT_NEAR(outerRing / 4000.0, 0.5, 0.05);
}

}  // namespace
}  // namespace engine
