#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/error.h"
#include "core/world.h"
#include "quick_tween/tweener.h"
#include "reflect/reflector.h"
#include "scene/object.h"
#include "scene/transform.h"
#include "tween/ease.h"
#include "tween/install.h"
#include "tween/scale_tween.h"

namespace {

using tween::Ease;
using tween::LoopType;

constexpr float kFrame = 1.0f / 60.0f;

// Counts the completion calls it is sent by name.
struct Listener : engine::Component {
  int done = 0;
  void Done() { ++done; }
  static void reflect(engine::Reflector<Listener>& r) { r.op("Done", &Listener::Done); }
};

struct TweenTest : ::testing::Test {
  engine::World world{engine::WorldOptions{}};
  engine::Object* box = nullptr;
  Listener* listener = nullptr;
  void SetUp() override {
    tween::installTween(world);
    quicktween::installQuickTween(world);
    world.types().add<Listener>("Listener");
    box = &world.createObject("Box");
    listener = &box->addComponent<Listener>();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.frame(kFrame);
  }
  glm::vec3 scale() const { return box->transform().localScale(); }
};

// --- The ease curves ---

struct EaseCase {
  Ease ease;
  float at;
  float expected;
};

void PrintTo(const EaseCase& c, std::ostream* os) { *os << tween::easeName(c.ease) << " at " << c.at; }

class EaseCurves : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseCurves, ValueAlongTheWay) {
  const auto& c = GetParam();
  EXPECT_NEAR(tween::easeBetween(c.ease, glm::vec3(0), glm::vec3(10), c.at).x, c.expected, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Tween, EaseCurves,
                         ::testing::Values(EaseCase{Ease::Linear, 0.25f, 2.5f}, EaseCase{Ease::EaseInQuad, 0.5f, 2.5f},
                                           EaseCase{Ease::EaseOutQuad, 0.5f, 7.5f},
                                           // Elastic out overshoots the end early on, then settles.
                                           EaseCase{Ease::EaseOutElastic, 0.1f, 12.5f},
                                           EaseCase{Ease::EaseOutBounce, 1.0f, 10.0f},
                                           EaseCase{Ease::EaseOutElastic, 1.5f, 10.0f},
                                           EaseCase{Ease::EaseInElastic, -1.0f, 0.0f}),
                         [](const ::testing::TestParamInfo<EaseCase>& p) {
                           std::string n = tween::easeName(p.param.ease);
                           return n + "_case" + std::to_string(p.index);
                         });

TEST(TweenEaseNames, RoundTripAndRefuseUnknown) {
  for (const char* name : {"linear", "easeOutElastic", "easeInOutBack"}) {
    auto e = tween::easeFromName(name);
    ASSERT_TRUE(e) << name;
    EXPECT_STREQ(tween::easeName(*e), name);
  }
  Ease e = Ease::Linear;
  std::string err;
  EXPECT_FALSE(engine::FieldTraits<Ease>::set(e, engine::Value(std::string("elastic")), err));
  EXPECT_THAT(err, ::testing::HasSubstr("unknown ease \"elastic\""));
  EXPECT_THAT(err, ::testing::HasSubstr("easeOutElastic"));
  LoopType l = LoopType::None;
  EXPECT_TRUE(engine::FieldTraits<LoopType>::set(l, engine::Value(std::string("pingPong")), err));
  EXPECT_EQ(l, LoopType::PingPong);
}

// --- The first package: scale tweens as components ---

TEST_F(TweenTest, ScaleToKeepsUnsetAxesAndEndsExactlyWithOneCompletion) {
  box->transform().setLocalScale({1, 1, 3});
  tween::scaleTo(*box, {.x = 0.5f, .y = 2.0f, .time = 0.3f, .ease = Ease::Linear, .oncomplete = "Done"});
  frames(9);  // 0.15 s
  EXPECT_NEAR(scale().x, 0.75f, 1e-4);
  EXPECT_NEAR(scale().y, 1.5f, 1e-4);
  EXPECT_EQ(listener->done, 0);
  frames(9);
  EXPECT_EQ(scale(), glm::vec3(0.5f, 2.0f, 3.0f));
  EXPECT_EQ(listener->done, 1);
  frames(60);
  EXPECT_EQ(listener->done, 1);
  EXPECT_TRUE(box->getComponents<tween::ScaleTween>().empty()) << "a finished tween removes itself";
}

TEST_F(TweenTest, PingPongCallsItsCompletionAtTheEndOfEveryPass) {
  tween::scaleTo(*box, {.x = 2.0f, .time = 0.5f, .ease = Ease::Linear, .loopType = LoopType::PingPong,
                        .oncomplete = "Done"});
  frames(30);
  EXPECT_NEAR(scale().x, 2.0f, 1e-4);
  EXPECT_EQ(listener->done, 1);
  frames(15);
  EXPECT_NEAR(scale().x, 1.5f, 1e-4) << "on its way back";
  frames(15);
  EXPECT_NEAR(scale().x, 1.0f, 1e-4);
  EXPECT_EQ(listener->done, 2);
}

TEST_F(TweenTest, LoopStartsEachPassOverFromTheStart) {
  tween::scaleTo(*box, {.y = 3.0f, .time = 0.5f, .ease = Ease::Linear, .loopType = LoopType::Loop});
  frames(45);
  EXPECT_NEAR(scale().y, 2.0f, 1e-4);
}

TEST_F(TweenTest, GameTimeStandsStillWhilePausedAndRealTimeDoesNot) {
  engine::Object& other = world.createObject("Other");
  tween::scaleTo(*box, {.x = 2.0f, .time = 0.5f, .ease = Ease::Linear});
  tween::scaleTo(other, {.x = 2.0f, .time = 0.5f, .ease = Ease::Linear, .ignoreTimeScale = true});
  world.time().timeScale = 0;
  frames(30);
  EXPECT_EQ(scale().x, 1.0f);
  EXPECT_EQ(other.transform().localScale().x, 2.0f);
}

TEST_F(TweenTest, ANewScaleTweenReplacesTheRunningOne) {
  tween::scaleTo(*box, {.x = 4.0f, .time = 1.0f, .ease = Ease::Linear, .oncomplete = "Done"});
  frames(30);
  tween::scaleTo(*box, {.x = 0.0f, .time = 1.0f, .ease = Ease::Linear});
  frames(120);
  EXPECT_EQ(scale().x, 0.0f);
  EXPECT_EQ(listener->done, 0) << "the replaced tween never completes";
}

TEST_F(TweenTest, StopsWithItsObject) {
  tween::scaleTo(*box, {.x = 4.0f, .time = 1.0f, .oncomplete = "Done"});
  box->setActive(false);
  frames(90);
  EXPECT_EQ(scale().x, 1.0f) << "an inactive object's tween stands still";
  world.destroy(*box);
  frames(90);  // nothing left to call; must not touch the destroyed object
  EXPECT_EQ(world.findComponents<tween::ScaleTween>().size(), 0u);
}

TEST_F(TweenTest, ACompletionNoComponentHasIsRefusedNamingTheObject) {
  EXPECT_THAT([&] { tween::scaleTo(*box, {.x = 2.0f, .oncomplete = "Nope"}); },
              ::testing::ThrowsMessage<engine::Error>(::testing::HasSubstr("/Box")));
  EXPECT_THROW(tween::scaleTo(*box, {.x = 2.0f, .time = -1.0f}), engine::Error);
  EXPECT_TRUE(box->getComponents<tween::ScaleTween>().empty()) << "nothing is half started";
}

// --- The second package: one runner, callbacks ---

TEST_F(TweenTest, RunnerScalesThenCallsBackOnce) {
  auto& tw = quicktween::Tweener::of(world);
  int done = 0;
  tw.scale(*box, glm::vec3(0.0f), 0.5f).setOnComplete([&] { ++done; });
  frames(15);
  EXPECT_NEAR(scale().x, 0.5f, 1e-4);
  frames(15);
  EXPECT_EQ(scale(), glm::vec3(0.0f));
  EXPECT_EQ(done, 1);
  EXPECT_EQ(tw.count(), 0u);
  frames(30);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, RunnerOptionsDelayEaseAndRealTime) {
  auto& tw = quicktween::Tweener::of(world);
  tw.scale(*box, glm::vec3(3.0f), 0.5f).setDelay(0.5f).setEase(Ease::EaseInQuad).setIgnoreTimeScale(true);
  world.time().timeScale = 0;
  frames(30);
  EXPECT_EQ(scale().x, 1.0f) << "still in its delay";
  frames(15);
  EXPECT_NEAR(scale().x, 1.5f, 1e-3) << "a quarter of the way at half time";
}

TEST_F(TweenTest, RunnerDropsTweensOfDestroyedOrCancelledObjects) {
  auto& tw = quicktween::Tweener::of(world);
  engine::Object& other = world.createObject("Other");
  int done = 0;
  tw.scale(*box, glm::vec3(2.0f), 0.5f).setOnComplete([&] { ++done; });
  tw.scale(other, glm::vec3(2.0f), 0.5f).setOnComplete([&] { ++done; });
  frames(5);
  world.destroy(*box);
  tw.cancel(other);
  EXPECT_FALSE(tw.isTweening(other));
  frames(60);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(tw.count(), 0u);
  EXPECT_LT(other.transform().localScale().x, 2.0f) << "a cancelled tween stays where it was";
}

TEST_F(TweenTest, ACompletionMayStartTheNextTween) {
  auto& tw = quicktween::Tweener::of(world);
  tw.scale(*box, glm::vec3(2.0f), 0.25f).setOnComplete([&] { tw.scale(*box, glm::vec3(1.0f), 0.25f); });
  frames(15);
  EXPECT_TRUE(tw.isTweening(*box));
  frames(15);
  EXPECT_NEAR(scale().x, 1.0f, 1e-4);
}

}  // namespace
