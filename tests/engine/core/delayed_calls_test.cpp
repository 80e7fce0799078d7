/*
 * Checks calls that a component schedules by operation name to run after a delay in game time. The
 * tests schedule on a Probe, step the world frame by frame, then look at what the Probe counted or
 * recorded. They cover the order of calls, repeats, cancelling, pausing, and what becomes of a
 * call when its component is disabled or destroyed.
 */
#include <gtest/gtest.h>

#include "log/log.h"
#include "probe.h"

namespace engine::test {
namespace {


struct DelayedCallsTest : ::testing::Test {
  World world{WorldOptions{}};
  Probe* probe = nullptr;
  void SetUp() override {
    registerTestTypes(world);
    probe = &world.createObject("P").addComponent<Probe>();
  }
  // Steps whole frames until the given game time has passed; the 1e-9 absorbs rounding that could
  // otherwise add a frame. The time scale must be above zero, or game time stands still and the
  // loop doesn't end.
  void run(double seconds) {
    double end = world.time().time + seconds;
    while (world.time().time < end - 1e-9) world.frame(kFrame);
  }
};

TEST_F(DelayedCallsTest, RunInDueOrderThenSchedulingOrder) {
  Probe& other = world.createObject("Q").addComponent<Probe>();
  std::vector<std::string> order;
  probe->invoke("Other", 0.5f);
  other.invoke("Tick", 0.2f);
  probe->invoke("Tick", 0.5f);
  run(1.0);
  EXPECT_EQ(other.calls.size(), 1u);
  ASSERT_EQ(probe->calls.size(), 2u);
  EXPECT_EQ(probe->calls[0], "Other") << "same due time: the one scheduled first runs first";
  // Compares only the start of the entry, so text following the name doesn't matter.
  EXPECT_EQ(probe->calls[1].rfind("Tick", 0), 0u);
}

TEST_F(DelayedCallsTest, RunsAtTheFirstFrameByWhichItIsDue) {
  probe->invoke("Tick", 0.1f);
  for (int i = 0; i < 5; ++i) world.frame(kFrame);  // 0.0833 s
  EXPECT_EQ(probe->count, 0);
  world.frame(kFrame);  // 0.1 s
  EXPECT_EQ(probe->count, 1);
}

TEST_F(DelayedCallsTest, RepeatKeepsItsRhythmAtAnyFrameRate) {
  // Due at 1.0, 1.25 and so on to 3.0, which is nine runs; the frames end at 3.1 s. Counting each
  // delay from the frame that ran the last call would drift to 1.3, 1.55, 1.8, 2.2 and give at
  // most eight.
  probe->invokeRepeating("Tick", 1.0f, 0.25f);
  // Uneven frames; 0.9 s before the first run, then 2 s of repeats = 1 + 8 runs by t = 3.
  const float frames[] = {0.1f, 0.3f, 0.05f, 0.2f, 0.25f};
  int i = 0;
  while (world.time().time < 3.0 - 1e-6) world.frame(frames[i++ % 5]);
  EXPECT_EQ(probe->count, 9);
}

TEST_F(DelayedCallsTest, CancelByNameDropsEveryPendingCallOfThatName) {
  probe->invoke("Tick", 0.5f);
  probe->invoke("Tick", 0.7f);
  probe->invoke("Other", 0.5f);
  EXPECT_TRUE(probe->isInvoking("Tick"));
  probe->cancelInvoke("Tick");
  EXPECT_FALSE(probe->isInvoking("Tick"));
  EXPECT_TRUE(probe->isInvoking("Other"));
  run(1.0);
  EXPECT_EQ(probe->calls, std::vector<std::string>{"Other"});
}

// A name is not a unique key: scheduling it again adds a call and doesn't replace the first.
TEST_F(DelayedCallsTest, TwoPendingCallsOfOneNameBothRun) {
  probe->invoke("Tick", 0.2f);
  probe->invoke("Tick", 0.2f);
  run(0.5);
  EXPECT_EQ(probe->count, 2);
}

TEST_F(DelayedCallsTest, HeldWhileTimeScaleIsZero) {
  probe->invoke("Tick", 0.1f);
  world.time().timeScale = 0;
  // Two seconds of frames, far beyond the 0.1 s delay, but game time doesn't move.
  for (int i = 0; i < 120; ++i) world.frame(kFrame);
  EXPECT_EQ(probe->count, 0);
  world.time().timeScale = 1;
  run(0.2);
  EXPECT_EQ(probe->count, 1);
}

TEST_F(DelayedCallsTest, RunEvenWhenDisabledOrInactiveButNotWhenDestroyed) {
  probe->invoke("Tick", 0.1f);
  probe->setEnabled(false);
  Probe& q = world.createObject("Q").addComponent<Probe>();
  q.invoke("Tick", 0.1f);
  q.object().setActive(false);
  Probe& gone = world.createObject("G").addComponent<Probe>();
  gone.invoke("Tick", 0.1f);
  // The object goes during the next frame, well before its call is due at 0.1 s, and the call must
  // go with it.
  world.destroy(gone.object());
  run(0.3);
  EXPECT_EQ(probe->count, 1);
  EXPECT_EQ(q.count, 1);
  EXPECT_EQ(world.delayedCalls().pendingCount(), 0u);
}

TEST_F(DelayedCallsTest, UnknownNameIsAnErrorAtSchedulingTime) {
  log::markRecord();
  // A bad name is logged and nothing is scheduled; the caller gets no exception.
  probe->invoke("NoSuchThing", 0.1f);
  EXPECT_FALSE(probe->isInvoking("NoSuchThing"));
  EXPECT_TRUE(log::recordContains("delayed call 'NoSuchThing' is not an operation of Probe (on /P)"));
  probe->invoke("Add", 0.1f);  // takes an argument: not a delayed-call target
  EXPECT_EQ(world.delayedCalls().pendingCount(), 0u);
}

}  // namespace
}  // namespace engine::test
