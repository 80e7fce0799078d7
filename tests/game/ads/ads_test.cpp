/*
 * Runs the rewarded-ad code against a simulated network, from a single callback handler and the
 * tier list parser up to whole managers in scenes. Most manager tests build a scene from JSON, ask
 * for loading, step frames until the tiers have answered, then show a video and check flags, log
 * lines or reward runs. The tiers fill into one shared video object whose events reach every
 * attached handler, which is why several expected counts are multiples of three. Log counts start
 * at the last mark, and loading a scene sets a new one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/admob_ads_multiple.h"
#include "ads/admob_native_ads.h"
#include "ads/rewarded_call_backs_handler.h"
#include "ads_world.h"
#include "core/error.h"

namespace ironshift::test {
namespace {

using engine::AdEventArgs;

// The handler is called directly, without a world or a network. Test mode governs only the log
// lines: the silent row expects none, yet its flag still follows the last event.
TEST(RewardedCallBacksHandlerTest, TheLastLoadEventDecidesTheFlagAndItsToastStartsWithIt) {
  struct Case {
    const char* name;
    std::vector<bool> loads;  // true: loaded event, false: failed to load
    bool toasts;
    bool flag;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"loaded then failed", {true, false}, true, false,
       {"True :HandleRewardBasedVideoLoaded event received",
        "False :HandleRewardBasedVideoFailedToLoad event received with message: No fill"}},
      {"failed then loaded", {false, true}, true, true,
       {"False :HandleRewardBasedVideoFailedToLoad event received with message: No fill",
        "True :HandleRewardBasedVideoLoaded event received"}},
      {"silent without test mode", {true, false, true}, false, true, {}},
  };
  for (const auto& c : cases) {
    RewardedCallBacksHandler h;
    h.useToastTestMode = c.toasts;
    // A fresh mark for each row keeps the lines of the row before out of the comparison.
    engine::log::markRecord();
    for (bool loaded : c.loads) {
      if (loaded) h.HandleRewardBasedVideoLoaded({});
      else h.HandleRewardBasedVideoFailedToLoad({"No fill", {}});
    }
    EXPECT_EQ(h.isRewardedAdLoaded, c.flag) << c.name;
    EXPECT_EQ(engine::log::recordSinceMark(), c.lines) << c.name;
  }
}

// A tier without adPriceType reads as None, while one without rewardedId is refused.
TEST(AdUnitsTest, TheBuildsTierListIsCheckedNamingThePlace) {
  auto units = AdmobRewardedUnits::parse("ad_units.json", R"({"rewarded": [{"rewardedId": " a ", "adPriceType": "Medium"},
                                                                          {"rewardedId": "b"}]})");
  ASSERT_EQ(units->rewarded.size(), 2u);
  EXPECT_EQ(units->rewarded[0].rewardedId, " a ") << "trimmed where it is used, not here";
  EXPECT_EQ(units->rewarded[0].adPriceType, AdsPriceType::Medium);
  EXPECT_EQ(units->rewarded[1].adPriceType, AdsPriceType::None);
  struct Case {
    const char* json;
    const char* want;
  };
  // Each message opens with the source name and the path to the faulty value, counting tiers from
  // 0. Malformed text has no such path, so it gets line and column: the last row breaks off after
  // its 14th character, hence 1:14. Only the start is compared, so the parser may add details
  // after it.
  const Case cases[] = {
      {R"({"rewarded": [{"rewardedId": "a", "adPriceType": "Cheap"}]})",
       "ad_units.json: rewarded[0].adPriceType: expected one of None, High, Medium, AllPrices"},
      {R"({"rewarded": [{"adPriceType": "High"}]})", "ad_units.json: rewarded[0]: has no rewardedId"},
      {R"({"rewarded": [{"rewardedId": 7}]})", "ad_units.json: rewarded[0].rewardedId: expected a string"},
      {R"({"rewarded": [{"rewardedId": "a", "price": "High"}]})", "ad_units.json: rewarded[0].price: unknown key"},
      {R"({"interstitial": []})", "ad_units.json: interstitial: unknown key"},
      {R"({"rewarded": {}})", "ad_units.json: rewarded: expected a list of tiers"},
      {R"({"rewarded": [)", "ad_units.json:1:14: malformed JSON"},
  };
  for (const auto& c : cases)
    EXPECT_THAT([&] { AdmobRewardedUnits::parse("ad_units.json", c.json); },
                testing::ThrowsMessage<engine::Error>(testing::StartsWith(c.want)))
        << c.json;
}

// GoogleTest builds a new fixture for each test, so every test has its own world, store and
// network settings. No scene is loaded yet; a test has to load one before it calls w.manager(),
// which throws while there is no manager.
struct ManagerTest : ::testing::Test {
  AdsWorld w;
  std::string oneManager(bool keep) { return R"({"objects": [)" + managerObject("Ads", keep) + "]}"; }
};

TEST_F(ManagerTest, AKeptManagerOutlivesItsSceneAndLaterDuplicatesDestroyThemselves) {
  w.scene(oneManager(true));
  AdmobUnityAds_Multiple* first = &w.manager();
  EXPECT_FALSE(first->enabled()) << "it switches itself off when it wakes";
  EXPECT_EQ(AdsWorld::logged("Loading Game with less coverage "), 1);
  // Loading marks the log anew, so the single line expected next comes from the duplicate alone
  // and not from the first manager.
  w.scene(oneManager(true));
  EXPECT_EQ(AdsWorld::logged("Loading Game with less coverage "), 1) << "the duplicate woke too";
  EXPECT_EQ(AdsWorld::logged("Instance Destoryed on Start of ads"), 1);
  // The duplicate's destruction takes effect with the frame, so the components are counted after
  // one has run.
  w.frames(1);
  EXPECT_EQ(&w.manager(), first);
  EXPECT_EQ(w.world().findComponents<AdmobUnityAds_Multiple>().size(), 1u);
}

TEST_F(ManagerTest, AManagerNotKeptIsReplacedByTheNextScenesAndADuplicateNotKeptStays) {
  w.scene(oneManager(false));
  // A handle turns empty when its component is destroyed, which a plain pointer could not show.
  engine::Handle<AdmobUnityAds_Multiple> first(&w.manager());
  w.scene(oneManager(false));
  EXPECT_FALSE(first) << "it went with its scene";
  EXPECT_NE(&w.manager(), nullptr);
  // With two managers in one scene, the first to wake, A, becomes the instance. B is not marked to
  // be kept, so it is not destroyed as a duplicate and both are still there after a frame.
  w.scene(R"({"objects": [)" + managerObject("A", false) + "," + managerObject("B", false) + "]}");
  w.frames(1);
  EXPECT_EQ(w.manager().object().name(), "A");
  EXPECT_EQ(w.world().findComponents<AdmobUnityAds_Multiple>().size(), 2u) << "a duplicate without dontDestroyOnload stays";
  EXPECT_EQ(AdsWorld::logged("Instance Destoryed on Start of ads"), 0);
}

// Starts from a kept manager on t0, t1 and t2 with a delay of 0.5 s. Nothing has been asked to
// load yet, so AdMob is not initialised either.
struct LoadingTest : ManagerTest {
  void SetUp() override { w.scene(oneManager(true)); }
  std::vector<bool> flags() {
    return {w.manager().isRewardedAdLoaded(0), w.manager().isRewardedAdLoaded(1), w.manager().isRewardedAdLoaded(2)};
  }
};

// With pauses of 0.5 s the loads start at 0.5, 1.0 and 1.5 s and answer at 0.6, 1.1 and 1.6 s. The
// routine ends at about 2.0 s, one pause after the last load, so it still counts as loading at
// 1.65 s when all three flags are up.
TEST_F(LoadingTest, TiersLoadInOrderWithPausesOfRealTimeAndOneRoutineAtATime) {
  int loads = 0;
  // The listener sits on the shared video object, so it counts the loads of all tiers together.
  w.net().rewardedVideo().on(engine::AdEvent::Loaded, [&](const AdEventArgs&) { ++loads; });
  w.world().time().timeScale = 0;  // the pauses are real time: a frozen game still loads
  w.manager().RequestingAdmobRewarded();
  w.manager().RequestingAdmobRewarded();  // the same frame: ignored
  EXPECT_TRUE(w.manager().isAdmobInitialized);
  EXPECT_TRUE(w.manager().admobAds.isRewardedStillInitilizing);
  // initDelay 0.5 before each load, loads answer 0.1 s later.
  struct Step {
    double at;
    std::vector<bool> flags;
    bool loading;
  };
  double now = 0;
  for (const Step& s : {Step{0.55, {false, false, false}, true}, Step{0.65, {true, false, false}, true},
                        Step{1.15, {true, true, false}, true}, Step{1.65, {true, true, true}, true},
                        Step{2.05, {true, true, true}, false}}) {
    // The table holds absolute times, so only the difference is stepped. At 1/60 s a frame the
    // steps are 33, 6, 30, 30 and 24 whole frames, which keeps rounding from building up.
    w.seconds(s.at - now);
    now = s.at;
    EXPECT_EQ(flags(), s.flags) << "at " << s.at << " s";
    EXPECT_EQ(w.manager().admobAds.isRewardedStillInitilizing, s.loading) << "at " << s.at << " s";
  }
  EXPECT_EQ(loads, 3) << "one routine loaded each tier once";
  w.manager().RequestingAdmobRewarded();
  // Long enough for another full routine, so a repeated load would have answered by now and raised
  // the count.
  w.seconds(2.1);
  EXPECT_EQ(loads, 3) << "loaded tiers are passed over";
  // The log has not been marked since the scene was loaded, so this also shows that the first
  // routine found no tier already loaded.
  EXPECT_EQ(AdsWorld::logged("RewardedAdLoaded of price High is already loaded "), 1);
}

TEST_F(LoadingTest, AnIdWithSpacesAroundItLoadsAsTheIdAlone) {
  auto units = std::make_shared<AdmobRewardedUnits>();
  units->rewarded = {{"  t1\t", AdsPriceType::Medium}};
  // Put under the name that the scene below uses for its rewardedIds, so the list is found without
  // a file.
  w.world().assets().put(typeid(AdmobRewardedUnits), "test/spaced.json", units);
  // Not being marked to be kept, this manager survives as a second one beside the kept manager
  // instead of destroying itself.
  w.scene(R"({"objects": [{"name": "Ads2", "components": [{"type": "AdmobUnityAds_Multiple", "rewardedIds": "test/spaced.json"}]}]})");
  // The kept manager is still the one in use; this one is asked directly.
  auto* spaced = w.world().find("/Ads2")->getComponent<AdmobUnityAds_Multiple>();
  spaced->RequestingAdmobRewarded();
  w.seconds(0.3);
  EXPECT_TRUE(spaced->isRewardedAdLoaded(0)) << "an untrimmed id would be an unknown unit, which fails";
}

TEST_F(LoadingTest, TheShowRoutineWaitsAFramePerTierNotReadyAndSkipsStaleOnesAtOnce) {
  // Every tier's handler hears every event of the shared object, so the flags move together;
  // the first two are cleared by hand to leave only the third ready.
  w.manager().RequestingAdmobRewarded();
  // The loading routine takes about 2.0 s with three tiers, so it is over and no late load event
  // can raise the flags cleared next.
  w.seconds(2.1);
  for (int i : {0, 1}) w.manager().admobAds.rewardedVideoAds.rewardedIds[static_cast<size_t>(i)].rewardedCallBacksHandler->isRewardedAdLoaded = false;
  EXPECT_EQ(flags(), (std::vector<bool>{false, false, true}));
  // The first tier is checked within this call, the second after one frame and the third after
  // two, so a video cannot be showing before the second frame below.
  w.manager().CallAdmobRewardedVideo();
  EXPECT_EQ(AdsWorld::logged("0 Rewarded ad checking next :"), 1);
  EXPECT_FALSE(w.net().showing());
  w.frames(1);
  EXPECT_FALSE(w.net().showing());
  w.frames(1);
  EXPECT_TRUE(w.net().showing()) << "the third tier shows after a frame for each of the first two";
  EXPECT_EQ(AdsWorld::logged("2 Rewarded loaded as :AllPrices"), 1);
  EXPECT_FALSE(w.manager().isRewardedAdLoaded(2));
  // Outlasts the video, which runs for 1 s, so the next round starts with nothing on screen.
  w.seconds(1.2);

  // All three fill into the one shared object; once it is shown, the other flags are stale.
  w.manager().RequestingAdmobRewarded();
  w.seconds(2.1);
  w.manager().CallAdmobRewardedVideo();
  EXPECT_TRUE(w.net().showing());
  w.seconds(1.2);
  // Showing the first tier lowered its flag alone. The other two still claim a video, though the
  // one object they share has been used up.
  EXPECT_EQ(flags(), (std::vector<bool>{false, true, true}));
  EXPECT_FALSE(w.manager().isAdmobRewardedVideoAvailable()) << "the object answers not loaded";
  w.manager().CallAdmobRewardedVideo();
  EXPECT_TRUE(w.manager().isRewardedVideoPending());
  w.frames(1);
  // A stale tier, with its flag up but no video in the object, costs no frame, unlike a tier whose
  // flag is down.
  EXPECT_FALSE(w.manager().isRewardedVideoPending()) << "tiers 1 and 2 were passed over in one frame";
  EXPECT_FALSE(w.net().showing());
  EXPECT_TRUE(w.manager().admobAds.isRewardedStillInitilizing) << "finding nothing asks for loading";
}

// Even with no tiers the loading routine makes one pause before it ends. With initDelay at 0.5 s,
// the samples at 0.45 and 0.55 s fall on either side of that end.
TEST_F(ManagerTest, WithoutTiersNothingIsAvailableAndAShowRequestEndsInALoadThatWaitsAndEnds) {
  w.scene(R"({"objects": [{"name": "Bare", "components": [{"type": "AdmobUnityAds_Multiple", "initDelay": 0.5}]}]})");
  EXPECT_FALSE(w.manager().isAdmobRewardedVideoAvailable());
  EXPECT_FALSE(w.manager().isUnity_Admob_RewardedVideoAvailable());
  w.manager().CallUnity_Admob_RewardeVideo();
  EXPECT_TRUE(w.manager().admobAds.isRewardedStillInitilizing);
  w.seconds(0.45);
  EXPECT_TRUE(w.manager().admobAds.isRewardedStillInitilizing);
  w.seconds(0.1);
  EXPECT_FALSE(w.manager().admobAds.isRewardedStillInitilizing);
}

TEST_F(LoadingTest, WithoutInternetNothingLoadsAndTheFirstRequestAfterItReturnsDoes) {
  w.net().setInternetReachable(false);
  w.manager().RequestingAdmobRewarded();
  // A refused request must not leave this flag up, because a request made while it is up is
  // ignored and loading could then never start.
  EXPECT_FALSE(w.manager().admobAds.isRewardedStillInitilizing);
  EXPECT_FALSE(w.manager().isAdmobInitialized);
  w.manager().CallAdmobRewardedVideo();
  EXPECT_EQ(AdsWorld::logged("Returning due to less requireent"), 1);
  EXPECT_FALSE(w.manager().isAdmobInitialized);
  w.net().setInternetReachable(true);
  w.manager().RequestingAdmobRewarded();
  EXPECT_TRUE(w.manager().admobAds.isRewardedStillInitilizing);
}

TEST_F(LoadingTest, ARewardReportedManyTimesRunsTheStoredActionOnce) {
  // The shared object holds the video of the last tier that filled; each of the three tiers
  // attached the manager once: two rewarded events reach it three times each.
  w.ads(R"({"units": {"t2": {"rewardEvents": 2}}})");
  w.manager().RequestingAdmobRewarded();
  w.seconds(2.1);
  int runs = 0;
  // The first of the six calls finds the action and runs it. The action then clears itself, so the
  // other five find nothing to run, although the manager logs each of them.
  w.manager().rewardedSuccess = {"grant", [&] {
                                   ++runs;
                                   w.manager().rewardedSuccess = {};
                                 }};
  w.manager().CallAdmob_Unity_RewardeVideo();
  w.seconds(1.2);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(AdsWorld::logged("success method called multiple :"), 6);
  EXPECT_EQ(AdsWorld::logged("Reward added successfully of Revide player  "), 6);
}

TEST_F(ManagerTest, ADestroyedManagerHearsNoMoreOfTheSharedVideo) {
  // Three pauses of 0.1 s put the loads at 0.1, 0.2 and 0.3 s and the last answer at 0.4 s, so 0.5
  // s is enough for each round below. The toast flags make every tier's handler log its events,
  // which lets the test count attached handlers.
  const std::string talkative = R"({"objects": [{"name": "Ads", "components": [{"type": "AdmobUnityAds_Multiple",
      "rewardedIds": "test/units.json", "initDelay": 0.1, "rewardedCallBacksToastTestMode": [true, true, true]}]}]})";
  w.scene(talkative);
  int oldRuns = 0;
  w.manager().rewardedSuccess = {"old", [&] { ++oldRuns; }};
  w.manager().RequestingAdmobRewarded();
  w.seconds(0.5);
  w.scene(talkative);  // not kept: the first goes with its scene
  int runs = 0;
  // Unlike an offer's action, this one does not clear itself, so it runs once for every attachment
  // that hears the reward.
  w.manager().rewardedSuccess = {"new", [&] { ++runs; }};
  w.manager().RequestingAdmobRewarded();
  w.seconds(0.5);
  // Marked after loading and just before the show, so the three lines counted at the end belong to
  // this one video. Handlers left over from the first manager would bring them to six.
  engine::log::markRecord();
  w.manager().CallAdmobRewardedVideo();
  w.seconds(1.2);
  EXPECT_EQ(oldRuns, 0);
  EXPECT_EQ(runs, 3) << "one run per attachment of the manager in use; clearing is the offer's part";
  EXPECT_EQ(AdsWorld::logged("HandleRewardBasedVideoOpened event received"), 3) << "the old tiers' handlers were detached";
}

TEST(OtherAdComponentsTest, TheNativePanelStaysHiddenAndTheSecondManagerWarnsWithoutInternet) {
  AdsWorld w;
  // Set before the scene is loaded, because the managers already warn when they are enabled.
  w.net().setInternetReachable(false);
  w.scene(R"({"objects": [
    {"name": "Native", "components": [{"type": "AdmobNativeAds", "adNativePanel": "Panel"}], "children": [{"name": "Panel"}]},
    {"name": "M1", "components": [{"type": "AdmobAdsMultiple", "dontDestroyOnload": true, "useToastTestMode": true}]},
    {"name": "M2", "components": [{"type": "AdmobAdsMultiple", "dontDestroyOnload": true, "useToastTestMode": true}]}]})");
  w.frames(1);
  EXPECT_FALSE(w.at("/Native/Panel").activeSelf());
  EXPECT_FALSE(w.at("/Native").getComponent<AdmobNativeAds>()->enabled());
  EXPECT_EQ(AdsWorld::logged("Instance Destoryed on Start"), 1);
  // M1 comes first in the scene and wakes first, so it holds the instance and M2 is the duplicate.
  EXPECT_EQ(AdmobAdsMultiple::instance->object().name(), "M1");
  // Enabled and first frame, for each that woke: the duplicate goes at the end of its frame.
  EXPECT_EQ(AdsWorld::logged("Internet not Available. Please Connect to Internet"), 4);
  w.frames(1);
  EXPECT_EQ(w.world().findComponents<AdmobAdsMultiple>().size(), 1u);
}

}  // namespace
}  // namespace ironshift::test
