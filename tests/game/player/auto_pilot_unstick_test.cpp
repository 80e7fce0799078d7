// The walking brains' way off what catches them: only a form that means to walk and stays put
// backs away, for a while, turning to the other side each time.

#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "player/auto_pilot_unstick.h"

namespace ironshift::test {
namespace {

constexpr double kStep = 0.1;

struct UnstickCase {
  const char* name;
  bool walking;
  float metresPerSecond;  // how fast it gets along
  bool backs;             // whether it backs away within 4 s
};

void PrintTo(const UnstickCase& c, std::ostream* os) { *os << c.name; }

class Unsticking : public ::testing::TestWithParam<UnstickCase> {};

TEST_P(Unsticking, BacksAwayOnlyWhenWalkingInPlace) {
  const UnstickCase& c = GetParam();
  pilot::Unstick u;
  double firstBack = -1;
  for (double t = 0; t < 4.0; t += kStep)
    if (u.backing(t, glm::vec3(c.metresPerSecond * static_cast<float>(t), 0, 0), c.walking) && firstBack < 0) firstBack = t;
  EXPECT_EQ(firstBack >= 0, c.backs);
  if (c.backs) {
    EXPECT_NEAR(firstBack, u.stuckAfter, 2 * kStep);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Unsticking,
    ::testing::Values(UnstickCase{"walkingInPlace", true, 0.0f, true}, UnstickCase{"walkingSlowlyOnTheSpot", true, 0.3f, true},
                      UnstickCase{"walkingAlong", true, 2.0f, false}, UnstickCase{"standingStill", false, 0.0f, false}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(Unsticking, BacksForItsTimeThenTriesAgainTurningTheOtherWay) {
  pilot::Unstick u;
  const glm::vec3 wall(5, 0, 0);
  double t = 0;
  while (!u.backing(t, wall, true)) t += kStep;
  const float firstTurn = u.turn();
  const double backedAt = t;
  // Backing holds even if the brain no longer means to walk.
  while (u.backing(t, wall, false)) t += kStep;
  EXPECT_NEAR(t - backedAt, u.backFor, 2 * kStep);
  // Still caught: it backs again after another wait, turning the other way.
  const double retried = t;
  while (!u.backing(t, wall, true)) t += kStep;
  EXPECT_NEAR(t - retried, u.stuckAfter, 2 * kStep);
  EXPECT_EQ(u.turn(), -firstTurn);
}

}  // namespace
}  // namespace ironshift::test
