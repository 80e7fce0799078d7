// The headless main loop's length: frames, seconds of real time, or until asked to stop.

#include <gtest/gtest.h>

#include "core/world.h"
#include "scenario/headless_run.h"

namespace engine::scenario {
namespace {

TEST(HeadlessRunTest, RunsTheFramesOrSecondsAskedFor) {
  struct Case {
    RunLength length;
    std::int64_t frames;
  };
  const Case cases[] = {
      {{.frames = 0}, 0},
      {{.frames = 7}, 7},
      {{.seconds = 0.5}, 30},
      {{.seconds = 1.0 / 60}, 1},
      {{.seconds = 0.01}, 1},
  };
  for (const auto& c : cases) {
    World world{WorldOptions{}};
    EXPECT_EQ(runHeadless(world, c.length, {}), c.frames);
    EXPECT_EQ(world.time().frameCount, c.frames);
    EXPECT_NEAR(world.time().realTime, static_cast<double>(c.frames) / 60, 1e-6);
  }
}

TEST(HeadlessRunTest, EndsAfterTheFrameInWhichItWasAskedTo) {
  World world{WorldOptions{}};
  // Open-ended: only the request ends it.
  EXPECT_EQ(runHeadless(world, {}, [&] { return world.time().frameCount == 3; }), 3);
  // A request cuts a bounded run short too.
  World bounded{WorldOptions{}};
  EXPECT_EQ(runHeadless(bounded, {.frames = 100}, [&] { return bounded.time().frameCount == 5; }), 5);
}

}  // namespace
}  // namespace engine::scenario
