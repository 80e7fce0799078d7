/*
 * Drives coroutine routines through whole world frames and checks when they resume, what ends them
 * and how they nest. A routine belongs to the component that started it, and world.frame moves it
 * on. Most routines here are lambdas capturing test locals by reference. Captures live in the
 * lambda object and not in the coroutine frame, so the lambda has to stay in scope for as long as
 * its routine may still run.
 */
#include <gtest/gtest.h>

#include "probe.h"
#include "scene/scene_manager.h"

namespace engine::test {
namespace {


struct RoutineTest : ::testing::Test {
  World world{WorldOptions{}};
  Probe* owner = nullptr;
  std::vector<std::string> steps;
  void SetUp() override {
    registerTestTypes(world);
    owner = &world.createObject("Owner").addComponent<Probe>();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.frame(kFrame);
  }
};

TEST_F(RoutineTest, FirstStepRunsAtOnce) {
  auto r = [this]() -> Routine {
    steps.push_back("a");
    co_await wait::nextFrame();
    steps.push_back("b");
  };
  owner->startRoutine(r());
  EXPECT_EQ(steps, std::vector<std::string>{"a"});
  frames(1);
  EXPECT_EQ(steps, (std::vector<std::string>{"a", "b"}));
}

// Each wait kind, with the frame (1-based) in which the routine should resume after
// starting before frame 1.
struct WaitCase {
  const char* name;
  // A factory, so that the wait is built just before its routine starts.
  std::function<wait::Awaiter()> make;
  int resumesInFrame;
};

TEST_F(RoutineTest, EachWaitKindResumesWhenItsWaitEnds) {
  bool flag = false;
  const WaitCase cases[] = {
      {"next frame", [] { return wait::nextFrame(); }, 1},
      {"physics step", [] { return wait::physicsStep(); }, 2},  // 1/60 s frames: first step in frame 2
      {"end of frame", [] { return wait::endOfFrame(); }, 1},
      {"game seconds", [] { return wait::seconds(0.1f); }, 6},
      {"real seconds", [] { return wait::realSeconds(0.1f); }, 6},
      {"condition", [&flag] { return wait::until([&flag] { return flag; }); }, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world per case starts the frame count afresh, so frameCount inside a routine matches
    // the 1-based number in the table.
    World w{WorldOptions{}};
    registerTestTypes(w);
    Probe& p = w.createObject("P").addComponent<Probe>();
    flag = false;
    int resumedAt = 0;
    // The awaiter is taken by value and so lives in the coroutine frame. A reference to the
    // temporary from make() would dangle once startRoutine returned.
    auto r = [&](wait::Awaiter a) -> Routine {
      co_await a;
      resumedAt = static_cast<int>(w.time().frameCount);
    };
    p.startRoutine(r(c.make()));
    // Zero means not resumed yet. A routine that has not resumed after ten frames leaves it at
    // zero and fails the comparison.
    for (int f = 1; f <= 10 && !resumedAt; ++f) {
      // Set before frame 4 runs, so the condition can first hold in frame 4.
      if (f == 4) flag = true;
      w.frame(kFrame);
    }
    EXPECT_EQ(resumedAt, c.resumesInFrame);
  }
}

// Starts, in its first physics-step call, a routine that waits for the next physics step.
struct StepWaiter : Component {
  // Minus one means not yet, as zero is a valid time.
  double startedAt = -1, resumedAt = -1;
  void onPhysicsStep() override {
    // Without this guard every later step would start another routine and overwrite startedAt.
    if (startedAt >= 0) return;
    startedAt = world().time().fixedTime;
    // The lambda object is gone at the end of this statement while its coroutine is still
    // suspended. It therefore captures nothing and takes the component as a parameter.
    startRoutine([](StepWaiter& self) -> Routine {
      co_await wait::physicsStep();
      self.resumedAt = self.world().time().fixedTime;
    }(*this));
  }
};

TEST_F(RoutineTest, AWaitForThePhysicsStepBegunInAStepEndsInTheNextStep) {
  world.types().add<StepWaiter>("StepWaiter");
  auto& w = world.createObject("W").addComponent<StepWaiter>();
  frames(1);  // frame 2 holds the first step at 1/60 s frames
  while (w.resumedAt < 0 && world.time().frameCount < 10) frames(1);
  // Resuming within the step that began the wait would give a difference of 0, and skipping a step
  // would give two fixed steps.
  EXPECT_NEAR(w.resumedAt - w.startedAt, Time::kFixedStep, 1e-6);
}

TEST_F(RoutineTest, RealTimeWaitsRunAtTimeScaleZeroAndGameTimeWaitsDoNot) {
  int real = 0, game = 0;
  auto realR = [&]() -> Routine { co_await wait::realSeconds(0.5f); ++real; };
  auto gameR = [&]() -> Routine { co_await wait::seconds(0.5f); ++game; };
  owner->startRoutine(realR());
  owner->startRoutine(gameR());
  world.time().timeScale = 0;
  // 60 frames make one second of real time, twice what the real-time wait needs.
  frames(60);
  EXPECT_EQ(real, 1);
  EXPECT_EQ(game, 0);
}

TEST_F(RoutineTest, ChainOfShortWaitsKeepsItsTotalTimeAtAnyFrameRate) {
  // 50 characters at 0.04 s each: 2 s, whether frames are short or long.
  for (float frame : {1.0f / 60.0f, 1.0f / 7.0f}) {
    SCOPED_TRACE(frame);
    World w{WorldOptions{}};
    registerTestTypes(w);
    Probe& p = w.createObject("P").addComponent<Probe>();
    int typed = 0;
    double doneAt = -1;
    auto typer = [&]() -> Routine {
      for (int i = 0; i < 50; ++i) {
        // A wait has to count from the moment the previous one was due, not from the frame that
        // noticed it. Otherwise, at 1/60 s, each 0.04 s wait would round up to three frames and
        // the chain would take 2.5 s. At 1/7 s, one wait per frame would take 50 frames, over 7 s,
        // so several waits have to end within one frame.
        co_await wait::seconds(0.04f);
        ++typed;
      }
      doneAt = w.time().time;
    };
    p.startRoutine(typer());
    while (doneAt < 0 && w.time().time < 5) w.frame(frame);
    EXPECT_EQ(typed, 50);
    // The chain may finish at most one frame late. The 1e-4 absorbs rounding in the summed times.
    EXPECT_GE(doneAt, 2.0 - 1e-4);
    EXPECT_LT(doneAt, 2.0 + frame + 1e-4);
  }
}

TEST_F(RoutineTest, DeactivationEndsRoutinesAndReactivationDoesNotResumeThem) {
  int after = 0;
  auto r = [&]() -> Routine {
    co_await wait::seconds(0.1f);
    ++after;
  };
  owner->startRoutine(r());
  owner->object().setActive(false);
  owner->object().setActive(true);
  frames(30);
  EXPECT_EQ(after, 0);
  // The routine is gone from the world's list, not merely parked.
  EXPECT_EQ(world.routines().count(), 0u);
}

TEST_F(RoutineTest, DisablingTheComponentDoesNotEndItsRoutines) {
  int after = 0;
  auto r = [&]() -> Routine {
    co_await wait::seconds(0.1f);
    ++after;
  };
  owner->startRoutine(r());
  owner->setEnabled(false);
  // Ten frames are about 0.17 s, enough for the 0.1 s wait to end.
  frames(10);
  EXPECT_EQ(after, 1);
}

TEST_F(RoutineTest, DestroyingTheOwnerEndsItsRoutines) {
  int after = 0;
  auto r = [&]() -> Routine {
    co_await wait::seconds(0.1f);
    ++after;
  };
  owner->startRoutine(r());
  world.destroy(owner->object());
  frames(30);
  EXPECT_EQ(after, 0);
}

TEST_F(RoutineTest, StopByHandleAndARoutineThatDeactivatesItsOwnObject) {
  int a = 0, b = 0;
  auto counter = [](int& n) -> Routine {
    for (;;) {
      ++n;
      co_await wait::nextFrame();
    }
  };
  RoutineHandle h = owner->startRoutine(counter(a));
  frames(2);
  owner->stopRoutine(h);
  frames(2);
  // One count at the start and one in each of the two frames before the stop. Without the stop it
  // would be 5.
  EXPECT_EQ(a, 3);
  EXPECT_FALSE(h.running());

  auto selfStop = [&]() -> Routine {
    co_await wait::nextFrame();
    ++b;
    owner->object().setActive(false);  // ends this very routine while it runs
    // Still runs, because the routine is in the middle of a step. It ends at the next co_await, so
    // b stays at 2.
    ++b;
    co_await wait::nextFrame();
    ++b;
  };
  owner->startRoutine(selfStop());
  frames(3);
  EXPECT_EQ(b, 2);
}

TEST_F(RoutineTest, AwaitingARoutineRunsItAsASubRoutine) {
  auto inner = [&]() -> Routine {
    steps.push_back("inner start");
    co_await wait::seconds(0.05f);
    steps.push_back("inner end");
  };
  auto outer = [&]() -> Routine {
    steps.push_back("outer start");
    co_await inner();
    steps.push_back("outer end");
  };
  owner->startRoutine(outer());
  // The inner routine's first step runs within the co_await itself, before any frame.
  EXPECT_EQ(steps, (std::vector<std::string>{"outer start", "inner start"}));
  frames(5);
  EXPECT_EQ(steps, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer end"}));
}

TEST_F(RoutineTest, SubRoutineKeepsArgumentsPassedAsTemporaries) {
  std::string seen;
  auto inner = [&](std::string s) -> Routine {
    // The parameter is taken by value, so the text is still there after this suspension.
    co_await wait::nextFrame();
    seen = s;
  };
  auto outer = [&]() -> Routine { co_await inner(std::string("longer than any small-string buffer")); };
  owner->startRoutine(outer());
  frames(2);
  EXPECT_EQ(seen, "longer than any small-string buffer");
}

}  // namespace
}  // namespace engine::test
