/*
 * Checks the offer that pays golds for a watched video, and a panel that opens after a delay. The
 * offer's helper looks at set times whether the manager has a video ready and switches the button
 * by the answer; a click starts the video, and its reward pays through an action left with the
 * manager. Waiting is done by stepping frames, so tests sample shortly before or after a check is
 * due.
 */
#include <gtest/gtest.h>

#include "ads/show_delaypanel.h"
#include "ads/watch_video_helper.h"
#include "ads_world.h"
#include "ui/button.h"

namespace ironshift::test {
namespace {

// A kept manager on the test tiers and one offer for 300 golds with its watched panel.
std::string offerScene(bool offerActive = true) {
  // With a delay of 0.2 s and answers after 0.1 s, a loading request at 1 s has its tiers ready at
  // 1.3, 1.5 and 1.7 s, well before the offer's next check at 4 s.
  return R"({"objects": [)" + managerObject("Ads", true, false, 0.2f) + R"(,
    {"name": "Watched", "active": false},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
      {"name": "Offer", "active": )" + (offerActive ? "true" : "false") + R"(, "components": [
        {"type": "RectTransform", "sizeDelta": [300, 70]}, {"type": "Image"}, {"type": "Button"},
        {"type": "WatchVideoHelper", "useToastTestMode": true, "onRewardedSuccess": [".:Rewardevideomultiply.onRewardedVideoCompleted"]},
        {"type": "Rewardevideomultiply", "rewardedwatchpanel": "/Watched"}]}]}]})";
}

// The offer is active in the loaded scene, so its checks count from the start of each test. The
// accessors look the object up on every call and hold no pointers between steps.
struct OfferTest : ::testing::Test {
  AdsWorld w;
  void SetUp() override { w.scene(offerScene()); }
  engine::Object& offer() { return w.at("/Canvas/Offer"); }
  WatchVideoHelper& helper() { return *offer().getComponent<WatchVideoHelper>(); }
  bool interactable() { return offer().getComponent<engine::Button>()->interactable; }
  void click() { offer().getComponent<engine::Button>()->Click(); }
};

TEST_F(OfferTest, WithNoVideoEverReadyTheButtonRoutineChecksAtItsTimesAndGivesUp) {
  w.ads(R"({"units": {"t0": {"fill": false}, "t1": {"fill": false}, "t2": {"fill": false}}})");
  int failures = 0;
  w.net().rewardedVideo().on(engine::AdEvent::FailedToLoad, [&](const engine::AdEventArgs&) { ++failures; });
  // Checks at 1, 4, 7, 11 and 20 s (counter 1 to 5); loading asked for at 1 and 11 s.
  struct Sample {
    double at;
    int counter;
    int failures;  // three tiers fail per loading routine
  };
  // Most samples lie 0.1 s before the next check, when the counter and the failures of the
  // previous round have settled. The request at 1 s accounts for the failures up to 3 and the one
  // at 11 s for those up to 6. Nothing moves between 25.9 and 40 s, which shows that the routine
  // has stopped.
  double now = 0;
  for (const Sample& s : {Sample{0.9, 1, 0}, Sample{3.9, 2, 3}, Sample{6.9, 3, 3}, Sample{10.9, 4, 3},
                          Sample{14.9, 4, 6}, Sample{19.9, 5, 6}, Sample{25.9, 6, 6}, Sample{40, 6, 6}}) {
    w.seconds(s.at - now);
    now = s.at;
    EXPECT_EQ(helper().counter, s.counter) << "at " << s.at << " s";
    EXPECT_EQ(failures, s.failures) << "at " << s.at << " s";
    EXPECT_FALSE(interactable()) << "at " << s.at << " s";
  }
  EXPECT_EQ(AdsWorld::logged("RequestingAdmob and LoadUnityRewrdedVideo as Rewarded  "), 2);
  // Asked again, the checks start over and find the video that fills now.
  w.ads(R"({"units": {"t1": {"fill": true}}})");
  helper().CheckForAdAvailable();
  // The new first check, at 1 s, comes before anything has loaded under the changed settings. It
  // asks for loading, and the check 3 s later finds the video.
  w.seconds(1.1);
  EXPECT_FALSE(interactable());
  w.seconds(3.0);
  EXPECT_TRUE(interactable());
  EXPECT_EQ(helper().counter, 5);
}

TEST_F(OfferTest, TheButtonFollowsReadinessAndAWatchedVideoPaysOnceEvenWhenRewardedThrice) {
  w.ads(R"({"units": {"t0": {"rewardEvents": 3}}})");
  EXPECT_FALSE(interactable());
  w.seconds(4.1);  // loading asked for at 1 s: the first tier is ready at 1.3 s; checked at 4 s
  ASSERT_TRUE(interactable());
  const int before = w.golds();
  click();
  EXPECT_TRUE(helper().isStillDisplaying);
  EXPECT_TRUE(w.net().showing());
  EXPECT_TRUE(interactable()) << "the click leaves the button as it was";
  w.seconds(1.2);
  // By the time of the click the three tiers have each attached the manager, so even one reward
  // event reaches it three times. A gain of exactly 300 shows that the action ran once.
  EXPECT_EQ(w.golds(), before + 300);
  EXPECT_TRUE(w.at("/Watched").activeSelf());
  EXPECT_FALSE(helper().isStillDisplaying);
  EXPECT_FALSE(static_cast<bool>(w.manager().rewardedSuccess)) << "the offer's action cleared itself";
  // The next check finds the tiers already shown or stale, asks for loading, and offers again.
  w.seconds(1.0);
  EXPECT_FALSE(interactable());
  w.seconds(4.0);
  EXPECT_TRUE(interactable());
}

TEST_F(OfferTest, AVideoClosedEarlyPaysNothingAndTheOfferGoesBackToItsChecks) {
  w.seconds(4.1);
  ASSERT_TRUE(interactable());
  const int before = w.golds();
  click();
  w.seconds(0.3);
  // Closed 0.3 s into a video of 1 s, before it has earned its reward.
  w.net().closeVideo();
  w.seconds(1.5);
  EXPECT_EQ(w.golds(), before);
  EXPECT_FALSE(w.at("/Watched").activeSelf());
  EXPECT_FALSE(helper().isStillDisplaying) << "nothing is pending any more: the offer does not hold for good";
  EXPECT_FALSE(interactable()) << "no video is ready";
  w.seconds(4.0);
  EXPECT_TRUE(interactable());
  click();
  w.seconds(1.2);
  // The gain is 300 and not 600: the action left by the abandoned video does not pay along with
  // the new one.
  EXPECT_EQ(w.golds(), before + 300) << "the next video watched through pays";
}

TEST_F(OfferTest, AnOfferEnabledAgainAndAgainStillMakesOneCallPerClick) {
  // No frame runs between the switches, so the check times still count from 0 and the button is
  // ready at 4.1 s as usual. Had each enabling added its own click listener or routine, the single
  // click below would open or pay more than once.
  for (int i = 0; i < 5; ++i) {
    offer().setActive(false);
    offer().setActive(true);
  }
  w.seconds(4.1);
  ASSERT_TRUE(interactable());
  engine::log::markRecord();
  int opened = 0;
  w.net().rewardedVideo().on(engine::AdEvent::Opening, [&](const engine::AdEventArgs&) { ++opened; });
  const int before = w.golds();
  click();
  w.seconds(1.2);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(AdsWorld::logged("IsInternetAvailable not availabel"), 0) << "the video paused the game: no physics steps";
  EXPECT_EQ(w.golds(), before + 300);
}

TEST(OfferTimeTest, AnOfferEnabledWhileTheGameIsFrozenWaitsForTimeToRun) {
  AdsWorld w;
  w.world().time().timeScale = 0;
  w.scene(offerScene());
  // The scale is set on both sides of the load, so the offer is enabled in a frozen game and the
  // frames that follow are frozen too.
  w.world().time().timeScale = 0;
  // seconds() counts real time, so it returns even though game time stands still.
  w.seconds(6);
  auto* button = w.at("/Canvas/Offer").getComponent<engine::Button>();
  EXPECT_FALSE(button->interactable);
  EXPECT_FALSE(w.manager().isAdmobInitialized) << "its first wait is game time";
  w.world().time().timeScale = 1;
  // The 6 s spent frozen count for nothing: the offer needs its full first second and the 3 s
  // after it, as if it had just been enabled.
  w.seconds(4.1);
  EXPECT_TRUE(button->interactable);
}

TEST(OfferTimeTest, WithoutInternetTheOfferHoldsAndWithoutInitialisationItWaitsForAnotherCaller) {
  AdsWorld w;
  w.net().setInternetReachable(false);
  w.scene(offerScene());
  w.seconds(3);
  auto* button = w.at("/Canvas/Offer").getComponent<engine::Button>();
  auto* helper = w.at("/Canvas/Offer").getComponent<WatchVideoHelper>();
  EXPECT_FALSE(button->interactable);
  EXPECT_EQ(helper->counter, 1) << "holding counts nothing";
  w.net().setInternetReachable(true);
  w.seconds(3);
  EXPECT_FALSE(w.manager().isAdmobInitialized) << "its one loading request was refused";
  EXPECT_EQ(helper->counter, 1) << "it holds a frame at a time until AdMob is initialised";
  w.manager().RequestingAdmobRewarded();
  // The offer checks as soon as AdMob is initialised, but the first tier is ready only after 0.3
  // s. Its next check therefore falls within the 3.0 s stepped below.
  w.seconds(0.5);
  EXPECT_FALSE(button->interactable) << "checked before the first tier had loaded: the next check is 3 s later";
  w.seconds(3.0);
  EXPECT_TRUE(button->interactable);
}

TEST(ShowDelaypanelTest, ThePanelComesASecondAfterEnableAndFreezesTheGameUnlessTimeIsFrozenAlready) {
  struct Case {
    float timeScale;
    bool shown;
  };
  for (const Case c : {Case{1, true}, Case{0, false}}) {
    AdsWorld w;
    w.scene(R"({"objects": [{"name": "Panel", "active": false},
               {"name": "Delay", "active": false, "components": [{"type": "showDelaypanel", "showobject": "/Panel"}]}]})");
    // The scale is set before the object is enabled, so the delay starts under it. At scale 0 the
    // one-second wait, which runs on game time, does not end, and the panel stays hidden.
    w.world().time().timeScale = c.timeScale;
    w.at("/Delay").setActive(true);
    EXPECT_EQ(AdsWorld::logged("Showw"), 1);
    w.seconds(0.9);
    EXPECT_FALSE(w.at("/Panel").activeSelf());
    w.seconds(3);
    EXPECT_EQ(w.at("/Panel").activeSelf(), c.shown) << "time scale " << c.timeScale;
    // logged() compares whole lines, so the "Showw" written on enabling is not counted here.
    EXPECT_EQ(AdsWorld::logged("Show"), c.shown ? 1 : 0);
    // Both rows end at 0 for different reasons: in the first the panel froze the game, in the
    // second nothing changed the scale.
    EXPECT_EQ(w.world().time().timeScale, 0);
  }
}

}  // namespace
}  // namespace ironshift::test
