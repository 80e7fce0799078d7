/*
 * Checks when components get their callbacks as objects are made, switched on and off, moved and
 * destroyed, and how the game clock drives frames and physics steps. Most tests build objects with
 * a Recorder that writes a line per callback into one shared log, then compare the lines in order.
 * Reading the log empties it, so a test often reads once just to drop the set-up lines before the
 * step it is about. The rest check the clock's limits and look-ups by path and tag.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <string>
#include <vector>

#include "probe.h"

namespace engine::test {
namespace {


struct LifecycleTest : ::testing::Test {
  std::vector<std::string> log;  // outlives the world, whose teardown still writes to it
  World world{WorldOptions{}};
  void SetUp() override { registerTestTypes(world); }

  // An object with a Recorder, woken as one unit (the component exists before the wake).
  Object& make(const std::string& name, Object* parent = nullptr, bool active = true) {
    Object& o = world.createObject(name, parent);
    // New objects start active, so a component added now would wake before its log pointer is set
    // and the "wake" line would be lost. Switching off first delays the wake until the Recorder is
    // ready.
    o.setActive(false);
    o.addComponent<Recorder>().log = &log;
    if (active) o.setActive(true);
    return o;
  }
  // Hands over the lines so far and leaves the log empty, so the next read holds only what
  // happened since.
  std::vector<std::string> take() { return std::exchange(log, {}); }
  // The log without physics-step lines, for tests about the other callbacks.
  std::vector<std::string> takeNonPhysics() {
    auto all = take();
    std::erase_if(all, [](const std::string& l) { return l.rfind("physics", 0) == 0; });
    return all;
  }
};

TEST_F(LifecycleTest, OneObjectThroughItsWholeLife) {
  Object& a = make("A");
  // A frame of 0.02 s is exactly one physics step, so both frames show one "physics A" line. The
  // destroy between them is deferred: the second frame still makes its normal calls before
  // "disable" and "destroy".
  world.frame(0.02f);
  world.destroy(a);
  world.frame(0.02f);
  std::vector<std::string> want = {"wake A",  "enable A",  "first A", "physics A", "frame A",  "after A",
                                   "physics A", "frame A", "after A", "disable A", "destroy A"};
  EXPECT_EQ(take(), want);
}

TEST_F(LifecycleTest, ObjectsAreCalledInSceneOrderDepthFirst) {
  Object& a = make("A");
  make("A1", &a);
  make("B");
  take();
  world.frame(kFrame);  // no physics step yet at 1/60 s
  // Each phase finishes for the whole scene before the next begins, and a parent comes before its
  // child.
  std::vector<std::string> want = {"first A", "first A1", "first B", "frame A", "frame A1", "frame B",
                                   "after A", "after A1", "after B"};
  EXPECT_EQ(take(), want);
}

TEST_F(LifecycleTest, FirstFramesOfObjectsWokenOutOfOrderStillGoInSceneOrder) {
  Object& a = world.createObject("A");
  Object& b = world.createObject("B");
  make("B1", &b);
  make("A2", &a);
  make("A1", &a);  // after A2 among A's children, woken last
  take();
  world.frame(kFrame);
  auto got = take();
  // Only the three "first" lines matter here; the "frame" and "after" lines that follow are cut
  // off.
  got.resize(3);
  EXPECT_EQ(got, (std::vector<std::string>{"first A2", "first A1", "first B1"}));
}

// Made during another component's every-frame call: woken at once, first frame before its
// own first every-frame call, which comes in the next frame.
struct Spawner : Component {
  std::vector<std::string>* log = nullptr;
  bool done = false;
  void onFrame() override {
    // One child is enough; without the flag another would be made on the next frame and disturb
    // the expected log.
    if (done) return;
    done = true;
    Object& o = world().createObject("Child");
    o.setActive(false);
    o.addComponent<Recorder>().log = log;
    o.setActive(true);
    log->push_back("made");
  }
};

TEST_F(LifecycleTest, ObjectMadeMidFrameWakesAtOnceAndStartsBeforeItsFrame) {
  world.types().add<Spawner>("Spawner");
  world.createObject("S").addComponent<Spawner>().log = &log;
  world.frame(kFrame);
  EXPECT_EQ(take(), (std::vector<std::string>{"wake Child", "enable Child", "made", "first Child", "after Child"}));
  world.frame(kFrame);
  // Two frames add up to 0.033 s, past the 0.02 s physics step, so a physics line appears and is
  // filtered out.
  EXPECT_EQ(takeNonPhysics(), (std::vector<std::string>{"frame Child", "after Child"}));
}

TEST_F(LifecycleTest, DestroyedObjectStillAnswersWithinItsFrame) {
  Object& a = make("A");
  Handle<Object> h(&a);
  world.frame(kFrame);
  take();
  // This only marks the object. It is removed at the end of the next frame, so the handle stays
  // good until then.
  world.destroy(a);
  EXPECT_TRUE(h);
  EXPECT_EQ(h->name(), "A");
  world.frame(kFrame);
  EXPECT_FALSE(h);
  EXPECT_EQ(takeNonPhysics(), (std::vector<std::string>{"frame A", "after A", "disable A", "destroy A"}));
}

TEST_F(LifecycleTest, DestroyWithDelayWaitsForGameTime) {
  Object& a = make("A");
  Handle<Object> h(&a);
  world.destroy(a, 0.5f);
  // 29 frames are 0.483 s, just short of the 0.5 s delay.
  for (int i = 0; i < 29; ++i) world.frame(kFrame);
  EXPECT_TRUE(h);
  world.time().timeScale = 0;
  for (int i = 0; i < 100; ++i) world.frame(kFrame);
  EXPECT_TRUE(h) << "paused game time must not run the delay down";
  world.time().timeScale = 1;
  // Two frames rather than one: 30 / 60 lands on the delay itself, where rounding could go either
  // way, while 31 / 60 is clearly past it.
  world.frame(kFrame);
  world.frame(kFrame);
  EXPECT_FALSE(h);
}

TEST_F(LifecycleTest, ChildrenGoWithTheirParent) {
  Object& a = make("A");
  // Only the parent is destroyed below; the handle shows whether the child went too.
  Handle<Object> child(&make("A1", &a));
  world.destroy(a);
  world.frame(kFrame);
  EXPECT_FALSE(child);
  auto got = take();
  EXPECT_NE(std::find(got.begin(), got.end(), "destroy A1"), got.end());
}

TEST_F(LifecycleTest, DeactivationDisablesTheSubtreeAndReactivationEnablesIt) {
  Object& a = make("A");
  make("A1", &a);
  world.frame(kFrame);
  take();
  a.setActive(false);
  // The callbacks come from within setActive, before any frame runs. Switching on again gives only
  // "enable", since waking and the first frame happen once in a component's life.
  EXPECT_EQ(take(), (std::vector<std::string>{"disable A", "disable A1"}));
  world.frame(kFrame);
  EXPECT_TRUE(take().empty()) << "inactive objects get no calls";
  a.setActive(true);
  EXPECT_EQ(take(), (std::vector<std::string>{"enable A", "enable A1"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesAtItsFirstActivation) {
  Object& a = make("A", nullptr, false);
  world.frame(kFrame);
  EXPECT_TRUE(take().empty());
  a.setActive(true);
  world.frame(kFrame);
  EXPECT_EQ(takeNonPhysics(), (std::vector<std::string>{"wake A", "enable A", "first A", "frame A", "after A"}));
}

TEST_F(LifecycleTest, DisabledComponentWakesButNeitherEnablesNorStarts) {
  Object& o = world.createObject("A");
  o.setActive(false);
  auto& r = o.addComponent<Recorder>();
  r.log = &log;
  // Disabled while the object is still inactive, so that activation finds it disabled: waking
  // depends on the object, enabling and starting on the component as well.
  r.setEnabled(false);
  o.setActive(true);
  world.frame(kFrame);
  EXPECT_EQ(take(), (std::vector<std::string>{"wake A"}));
  r.setEnabled(true);
  world.frame(kFrame);
  EXPECT_EQ(takeNonPhysics(), (std::vector<std::string>{"enable A", "first A", "frame A", "after A"}));
}

TEST_F(LifecycleTest, PhysicsStepsFollowGameTimeAtFiftyHertz) {
  make("A");
  int steps = 0;
  for (int i = 0; i < 60; ++i) world.frame(kFrame);
  for (const auto& l : take()) steps += l == "physics A";
  // 60 frames of 1/60 s make one second, which holds 50 steps of 0.02 s.
  EXPECT_EQ(steps, 50);
  world.time().timeScale = 0;
  for (int i = 0; i < 60; ++i) world.frame(kFrame);
  for (const auto& l : take()) EXPECT_NE(l, "physics A");
  // Real time counts both batches of 60 frames, game time only the one that ran unpaused.
  EXPECT_NEAR(world.time().realTime, 2.0, 1e-4);
  EXPECT_NEAR(world.time().time, 1.0, 1e-4);
}

TEST_F(LifecycleTest, LongFrameIsCappedAtAThirdOfASecond) {
  // Only game time is capped; real time takes the full five seconds.
  world.frame(5.0f);
  EXPECT_NEAR(world.time().time, 1.0 / 3.0, 1e-6);
  EXPECT_NEAR(world.time().realTime, 5.0, 1e-6);
}

// Whatever the time scale (set from C++, where nothing refuses it), a frame runs a bounded
// number of physics steps and game time stays a number.
TEST_F(LifecycleTest, HugeOrNonsenseTimeScalesKeepAFrameBounded) {
  struct Case {
    const char* name;
    float scale;
    // A frame adds at most 1/3 s of game time, or 16.7 steps of 0.02 s; with the part step left
    // over from earlier frames that can reach 17. NaN and negative scales must give no step at
    // all.
    int maxSteps;
  };
  const float inf = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {"a million", 1e6f, 17}, {"1e38", 1e38f, 17},          {"infinity", inf, 17},
      {"not a number", std::nanf(""), 0}, {"negative", -5.0f, 0},
  };
  make("A");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the lines of the previous case, and for the first one the wake and enable lines,
    // before steps are counted.
    take();
    const double before = world.time().time;
    world.time().timeScale = c.scale;
    world.frame(kFrame);
    int steps = 0;
    for (const auto& l : take()) steps += l == "physics A";
    EXPECT_LE(steps, c.maxSteps);
    EXPECT_TRUE(std::isfinite(world.time().time));
    EXPECT_LE(world.time().time - before, Time::kMaxFrameStep + 1e-6);
  }
  // Back at a sane scale, time runs on as before.
  world.time().timeScale = 1;
  // The same world has been through the cases above, so its clock is no longer at zero and the
  // second is measured from here.
  const double before = world.time().time;
  for (int i = 0; i < 60; ++i) world.frame(kFrame);
  EXPECT_NEAR(world.time().time - before, 1.0, 1e-4);
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisables) {
  Object& a = make("A", nullptr, false);
  Object& b = make("B");
  take();
  // Moving the object changes whether it is active in the hierarchy, and the callbacks follow at
  // once without a frame.
  b.setParent(&a);
  EXPECT_EQ(take(), (std::vector<std::string>{"disable B"}));
  EXPECT_FALSE(b.activeInHierarchy());
  b.setParent(nullptr);
  EXPECT_EQ(take(), (std::vector<std::string>{"enable B"}));
}

TEST_F(LifecycleTest, FindByPathAndTag) {
  Object& a = world.createObject("Root");
  Object& b = world.createObject("Child", &a);
  world.createObject("Leaf", &b).setTag("Enemy");
  world.createObject("Other").setTag("Enemy");
  // The leading slash is optional, as the next look-up shows.
  EXPECT_EQ(world.find("/Root/Child/Leaf"), b.child(0));
  EXPECT_EQ(world.find("Root/Child"), &b);
  EXPECT_EQ(world.find("/Root/Nope"), nullptr);
  EXPECT_EQ(world.findAllWithTag("Enemy").size(), 2u);
  // Leaf's own switch is untouched, but with its parent off it is inactive in the hierarchy, so
  // only Other is found. Its path can still be read.
  b.setActive(false);
  EXPECT_EQ(world.findAllWithTag("Enemy").size(), 1u) << "tag search sees active objects only";
  EXPECT_EQ(world.findWithTag("Enemy")->name(), "Other");
  EXPECT_EQ(b.child(0)->path(), "/Root/Child/Leaf");
  b.setActive(true);
  EXPECT_EQ(world.findWithTag("Enemy"), b.child(0)) << "the first in scene order once its branch is back";
}

}  // namespace
}  // namespace engine::test
