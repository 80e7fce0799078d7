/*
 * Loads a list of rewarded-video tiers in turn and shows the first that is ready. Waking builds
 * the tiers; a request starts SubscribeAdmobRewardedDelay, which loads them one by one on the
 * SDK's single shared video object, whose events set the tiers' loaded flags. A show call starts
 * CheckingAdmobRewarded, which walks the same tiers and asks for new loads if it can show none.
 * The reward event runs the action in rewardedSuccess, so a caller must store it before asking for
 * a video. The loading routine keeps its place in the tier list while suspended, so the list must
 * not be rebuilt meanwhile.
 */
#include "ads/admob_unity_ads_multiple.h"

#include <fmt/format.h>

#include "ads/toast_helper.h"
#include "core/world.h"
#include "log/log.h"
#include "scene/scene_manager.h"
#include "services/services.h"

namespace ironshift {

engine::Handle<AdmobUnityAds_Multiple> AdmobUnityAds_Multiple::instance;

namespace {
// For two spaces, "ab" and one more space the kept ends are 2 and 3, so the length is 3 - 2 + 1 =
// 2. Text of white space alone has to return early, because substr from npos throws.
std::string trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r\n\f\v");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r\n\f\v") - first + 1);
}
}  // namespace

// Null while the world has no Services system; every caller here tests for that, and
// internetReachable() then reports no connection.
engine::AdNetwork* AdmobUnityAds_Multiple::network() const {
  auto* s = world().system<engine::Services>();
  return s ? &s->ads() : nullptr;
}

bool AdmobUnityAds_Multiple::internetReachable() const {
  const engine::AdNetwork* n = network();
  return n && n->internetReachable();
}

void AdmobUnityAds_Multiple::toast(const std::string& text, bool isLong) const {
  if (useToastTestMode) ToastHelper::ShowToast(text, isLong);
}

void AdmobUnityAds_Multiple::onWake() {
  buildTiers();
  if (!instance) {
    instance = this;
    if (dontDestroyOnload) world().keepAcrossLoads(object());
    if (useToastTestMode)
      if (auto* s = world().system<engine::Services>()) s->setToastsOnScreen(true);
  } else if (dontDestroyOnload) {
    world().destroy(object());
    toast("Instance Destoryed on Start of ads");
  }
  // Does not pass through the toast() gate, so it shows with the test mode off too, and for a
  // duplicate as well.
  ToastHelper::ShowToast("Loading Game with less coverage ", true);
  // Off from here: no enable or first-frame calls; operations and routines still work.
  setEnabled(false);
}

void AdmobUnityAds_Multiple::onDestroy() {
  // The SDK's object outlives this manager: it must not call into it afterwards.
  if (engine::AdNetwork* n = network())
    for (int id : attachments_) n->rewardedVideo().off(id);
  attachments_.clear();
}

void AdmobUnityAds_Multiple::buildTiers() {
  auto& tiers = admobAds.rewardedVideoAds.rewardedIds;
  tiers.clear();
  if (!rewardedUnits) return;
  for (size_t i = 0; i < rewardedUnits->rewarded.size(); ++i) {
    Dec_AdmobRewardedIds t;
    t.rewardedId = rewardedUnits->rewarded[i].rewardedId;
    t.adPriceType = rewardedUnits->rewarded[i].adPriceType;
    // A short list counts as false for the remaining tiers: three units with the list {true} let
    // only tier 0 show its toasts.
    t.rewardedCallBacksHandler->useToastTestMode = i < rewardedCallBacksToastTestMode.size() && rewardedCallBacksToastTestMode[i];
    tiers.push_back(std::move(t));
  }
}

void AdmobUnityAds_Multiple::initialiseAdmobOnDemand() {
  if (isAdmobInitialized) return;
  if (engine::AdNetwork* n = network()) n->initialize([] {});
  // Nothing waits for the SDK's answer; load failures speak for it.
  isAdmobInitialized = true;
}

void AdmobUnityAds_Multiple::RequestingAdmobRewarded() {
  if (!internetReachable() || admobAds.isRewardedStillInitilizing) return;
  initialiseAdmobOnDemand();
  // Its first step sets the flag at once, so a second request this frame returns above.
  startRoutine(SubscribeAdmobRewardedDelay());
}

// Needs tier.rewardBasedVideo to be set. Each call adds seven attachments, whose ids onDestroy()
// uses to remove them. The lambdas share ownership of the tier's handler, while the manager is
// reached through a handle tested before use. The reward alone goes to the manager, where the
// action is stored; after three loads, one reward event arrives there three times.
void AdmobUnityAds_Multiple::attachHandlers(Dec_AdmobRewardedIds& tier) {
  using engine::AdEvent;
  auto& video = *tier.rewardBasedVideo;
  auto h = tier.rewardedCallBacksHandler;
  engine::Handle<AdmobUnityAds_Multiple> self(this);
  attachments_.push_back(video.on(AdEvent::Loaded, [h](const engine::AdEventArgs& a) { h->HandleRewardBasedVideoLoaded(a); }));
  attachments_.push_back(
      video.on(AdEvent::FailedToLoad, [h](const engine::AdEventArgs& a) { h->HandleRewardBasedVideoFailedToLoad(a); }));
  attachments_.push_back(video.on(AdEvent::Opening, [h](const engine::AdEventArgs& a) { h->HandleRewardBasedVideoOpened(a); }));
  attachments_.push_back(video.on(AdEvent::Started, [h](const engine::AdEventArgs& a) { h->HandleRewardBasedVideoStarted(a); }));
  attachments_.push_back(video.on(AdEvent::Rewarded, [self](const engine::AdEventArgs& a) {
    if (self) self->HandleRewardBasedVideoRewarded(a);
  }));
  attachments_.push_back(video.on(AdEvent::Closed, [h](const engine::AdEventArgs& a) { h->HandleRewardBasedVideoClosed(a); }));
  attachments_.push_back(
      video.on(AdEvent::LeftApplication, [h](const engine::AdEventArgs& a) { h->HandleRewardBasedVideoLeftApplication(a); }));
}

// With three tiers to load and an initDelay of 2, the loads go out about 2, 4 and 6 seconds after
// the start and the flag falls at 8; a tier already loaded is skipped without a pause. The break
// for a lost network still reaches the last line, without which every later request would be
// turned away.
engine::Routine AdmobUnityAds_Multiple::SubscribeAdmobRewardedDelay() {
  admobAds.isRewardedStillInitilizing = true;
  const float delay = admobAds.rewardedVideoAds.initDelay;
  co_await engine::wait::realSeconds(delay);
  for (auto& tier : admobAds.rewardedVideoAds.rewardedIds) {
    if (tier.rewardedCallBacksHandler->isRewardedAdLoaded) {
      toast(fmt::format("RewardedAdLoaded of price {} is already loaded ", priceName(tier.adPriceType)));
      continue;
    }
    engine::AdNetwork* n = network();
    if (!n) break;
    tier.rewardBasedVideo = &n->rewardedVideo();
    // Attached at every load and never detached while the manager lives: each attachment
    // hears every later event of the shared object.
    attachHandlers(tier);
    tier.rewardBasedVideo->load(engine::AdRequest{}, trimmed(tier.rewardedId));
    co_await engine::wait::realSeconds(delay);
  }
  admobAds.isRewardedStillInitilizing = false;
}

// The flag alone is not enough: the shared object must still hold a video too, and the pointer is
// null until the tier's first load.
bool AdmobUnityAds_Multiple::isAdmobRewardedVideoAvailable() const {
  for (const auto& tier : admobAds.rewardedVideoAds.rewardedIds)
    if (tier.rewardedCallBacksHandler->isRewardedAdLoaded && tier.rewardBasedVideo && tier.rewardBasedVideo->isLoaded())
      return true;
  return false;
}

void AdmobUnityAds_Multiple::CallAdmobRewardedVideo() {
  if (!internetReachable()) {
    toast("Returning due to less requireent");
    return;
  }
  if (!isAdmobInitialized) {
    initialiseAdmobOnDemand();
    RequestingAdmobRewarded();
  }
  startRoutine(CheckingAdmobRewarded());
}

// Looks at each tier once from index 0, so the list order is the order of preference.
// showRoutines_ must fall on both ways out, or isRewardedVideoPending() would stay true; on
// success it falls only after show() has been called.
engine::Routine AdmobUnityAds_Multiple::CheckingAdmobRewarded() {
  ++showRoutines_;
  auto& tiers = admobAds.rewardedVideoAds.rewardedIds;
  for (size_t i = 0;;) {
    if (i >= tiers.size()) {
      --showRoutines_;
      RequestingAdmobRewarded();
      co_return;
    }
    auto& tier = tiers[i];
    if (!tier.rewardedCallBacksHandler->isRewardedAdLoaded) {
      toast(fmt::format("{} Rewarded ad checking next :", i));
      // An unloaded tier costs one frame: with tiers 0 and 1 empty and tier 2 loaded, the video is
      // shown two frames after the start.
      co_await engine::wait::nextFrame();
      ++i;
      continue;
    }
    // A flag may be stale: the shared object may have been shown through another tier.
    if (tier.rewardBasedVideo && tier.rewardBasedVideo->isLoaded()) {
      tier.rewardBasedVideo->show();
      tier.rewardedCallBacksHandler->isRewardedAdLoaded = false;
      toast(fmt::format("{} Rewarded loaded as :{}", i, priceName(tier.adPriceType)));
      --showRoutines_;
      co_return;
    }
    ++i;
  }
}

bool AdmobUnityAds_Multiple::isRewardedVideoPending() const {
  const engine::AdNetwork* n = network();
  return showRoutines_ > 0 || (n && n->showing());
}

// With no video ready this does not even ask for a load, while CallUnity_Admob_RewardeVideo() does
// so when its show routine runs out of tiers.
void AdmobUnityAds_Multiple::CallAdmob_Unity_RewardeVideo() {
  if (isAdmobRewardedVideoAvailable()) CallAdmobRewardedVideo();
}

void AdmobUnityAds_Multiple::CallUnity_Admob_RewardeVideo() { CallAdmobRewardedVideo(); }

void AdmobUnityAds_Multiple::HandleRewardBasedVideoRewarded(const engine::AdEventArgs&) {
  toast("Reward added successfully of Revide player  ", true);
  RewardedSuccessMethod();
}

void AdmobUnityAds_Multiple::RewardedSuccessMethod() {
  // A copy runs: the action clears the stored one while it runs.
  if (rewardedSuccess) {
    const AdAction action = rewardedSuccess;
    action.run();
  }
  // Built after the run, so the name appears only if the action left itself stored.
  toast("success method called multiple :" + (rewardedSuccess ? rewardedSuccess.name : std::string()));
}

// Reads the flag alone, so it can differ from isAdmobRewardedVideoAvailable(), which also asks the
// SDK's object.
bool AdmobUnityAds_Multiple::isRewardedAdLoaded(int i) const {
  const auto& tiers = admobAds.rewardedVideoAds.rewardedIds;
  return i >= 0 && static_cast<size_t>(i) < tiers.size() && tiers[static_cast<size_t>(i)].rewardedCallBacksHandler->isRewardedAdLoaded;
}

void AdmobUnityAds_Multiple::LoadScene(const std::string& sceneName) { world().scenes().load(sceneName); }

void AdmobUnityAds_Multiple::LoadScene(int sceneIndex) { world().scenes().load(sceneIndex); }

// A registered name may differ from its member: "rewardedIds" stands for rewardedUnits. The
// lambdas reach values nested inside admobAds, which a pointer to a member of this class cannot
// name, and each cast picks one overload of LoadScene.
void AdmobUnityAds_Multiple::reflect(engine::Reflector<AdmobUnityAds_Multiple>& r) {
  r.field("dontDestroyOnload", &AdmobUnityAds_Multiple::dontDestroyOnload)
      .field("useToastTestMode", &AdmobUnityAds_Multiple::useToastTestMode)
      .field("rewardedIds", &AdmobUnityAds_Multiple::rewardedUnits)
      .field("rewardedCallBacksToastTestMode", &AdmobUnityAds_Multiple::rewardedCallBacksToastTestMode)
      .field("initDelay", [](auto& m) -> auto& { return m.admobAds.rewardedVideoAds.initDelay; })
      .field("isRewardedStillInitilizing", [](auto& m) -> auto& { return m.admobAds.isRewardedStillInitilizing; })
      .field("isAdmobInitialized", &AdmobUnityAds_Multiple::isAdmobInitialized);
  r.op("RequestingAdmobRewarded", &AdmobUnityAds_Multiple::RequestingAdmobRewarded)
      .op("CallAdmobRewardedVideo", &AdmobUnityAds_Multiple::CallAdmobRewardedVideo)
      .op("isAdmobRewardedVideoAvailable", &AdmobUnityAds_Multiple::isAdmobRewardedVideoAvailable)
      .op("isAdmob_Unity_RewardedVideoAvailable", &AdmobUnityAds_Multiple::isAdmob_Unity_RewardedVideoAvailable)
      .op("isUnity_Admob_RewardedVideoAvailable", &AdmobUnityAds_Multiple::isUnity_Admob_RewardedVideoAvailable)
      .op("CallAdmob_Unity_RewardeVideo", &AdmobUnityAds_Multiple::CallAdmob_Unity_RewardeVideo)
      .op("CallUnity_Admob_RewardeVideo", &AdmobUnityAds_Multiple::CallUnity_Admob_RewardeVideo)
      .op("RewardedSuccessMethod", &AdmobUnityAds_Multiple::RewardedSuccessMethod)
      .op("isRewardedVideoPending", &AdmobUnityAds_Multiple::isRewardedVideoPending)
      .op("isRewardedAdLoaded", &AdmobUnityAds_Multiple::isRewardedAdLoaded)
      .op("LoadScene", static_cast<void (AdmobUnityAds_Multiple::*)(const std::string&)>(&AdmobUnityAds_Multiple::LoadScene))
      .op("LoadScene", static_cast<void (AdmobUnityAds_Multiple::*)(int)>(&AdmobUnityAds_Multiple::LoadScene));
  r.singleton(&AdmobUnityAds_Multiple::instance);
}

}  // namespace ironshift
