/*
 * Runs the button of an offer that rewards a watched video. Enabling binds the click and starts
 * RewardedButtonHandle, which polls the ad manager and makes the button usable once a video is
 * ready. A click stores the success action in the manager, asks for the video and starts polling
 * again; the action later invokes the scene's event and removes itself. The routines share counter
 * and isStillDisplaying, so each start sets counter back to 1 first.
 */
#include "ads/watch_video_helper.h"

#include "ads/ad_utility.h"
#include "ads/admob_unity_ads_multiple.h"
#include "ads/toast_helper.h"
#include "core/world.h"
#include "log/log.h"
#include "progress/wallet.h"

namespace ironshift {

namespace {
// The checks run while counter is 1 to 5 and stop at 6.
constexpr int kLastCheck = 6;
constexpr int kReadyCounter = 5;
constexpr int kSucessfullyWatchedGolds = 500;
}  // namespace

AdmobUnityAds_Multiple* WatchVideoHelper::manager() const { return AdmobUnityAds_Multiple::instance.get(); }

void WatchVideoHelper::toast(const char* text) const {
  if (useToastTestMode) ToastHelper::ShowToast(text, false);
}

void WatchVideoHelper::setInteractable(bool on) {
  if (watchVideoBtn) watchVideoBtn->interactable = on;
}

void WatchVideoHelper::onEnable() {
  if (!watchVideoBtn) watchVideoBtn = getComponent<engine::Button>();
  setInteractable(false);
  // Bound once, so an offer enabled again still makes one call per click.
  if (watchVideoBtn && !bound_) {
    engine::Handle<WatchVideoHelper> self(this);
    watchVideoBtn->onClick.addListener([self] {
      if (self) self->CallRewardedVideo();
    });
    bound_ = true;
  }
  isStillDisplaying = false;
  counter = 1;
  startRoutine(RewardedButtonHandle());
}

void WatchVideoHelper::CheckForAdAvailable() {
  counter = 1;
  startRoutine(RewardedButtonHandle());
}

engine::Routine WatchVideoHelper::RewardedButtonHandle() {
  co_await engine::wait::seconds(1.0f);
  AdmobUnityAds_Multiple* m = manager();
  if (!m) {
    engine::log::error("WatchVideoHelper on {}: no ad manager in this scene", object().path());
    co_return;
  }
  if (!(m->isAdmob_Unity_RewardedVideoAvailable() && m->isUnity_Admob_RewardedVideoAvailable())) m->RequestingAdmobRewarded();
  // If no video turns up, the checks fall about 0, 3, 6, 10 and 19 seconds after the first, and
  // the loop ends at 25 with the button off. Passes 1 and 4 ask for loads and wait twice, before
  // and after the counter rises: 1 + 2 and 4 + 5 seconds.
  while (counter < kLastCheck) {
    // The manager may have gone during a wait, so it is fetched anew on each pass.
    m = manager();
    if (!m) co_return;
    // A video closed before its reward (or a click that found none ready) leaves nothing
    // pending: without this the offer would hold for good with a button that does nothing.
    if (isStillDisplaying && !m->isRewardedVideoPending()) isStillDisplaying = false;
    // Neither this wait nor the next one moves counter, so time spent offline or behind a video
    // does not use up the five checks.
    if (!AdUtility::instance().IsInternetAvailable() || isStillDisplaying) {
      toast("IsInternetAvailable not availabel");
      co_await engine::wait::physicsStep();
      continue;
    }
    if (!m->isAdmobInitialized) {
      setInteractable(false);
      co_await engine::wait::endOfFrame();
      continue;
    }
    const bool ready = admobPriority ? m->isAdmob_Unity_RewardedVideoAvailable() : m->isUnity_Admob_RewardedVideoAvailable();
    if (ready) {
      setInteractable(true);
      toast(admobPriority ? "Admob_Unity_RewardedVideoAvailable called" : "Unity_ Admob_ RewardedVideoAvailable called");
      counter = kReadyCounter;
      co_return;
    }
    setInteractable(false);
    if (counter == 1 || counter == 4) {
      toast(admobPriority ? "RequestingAdmob and LoadUnityRewrdedVideo as Rewarded  "
                          : "LoadUnityRewrdedVideo and RequestingAdmobRewarded as Rewarded  ");
      m->RequestingAdmobRewarded();
      co_await engine::wait::seconds(static_cast<float>(counter));
    }
    ++counter;
    co_await engine::wait::seconds(static_cast<float>(counter));
  }
}

void WatchVideoHelper::CallRewardedVideo() {
  AdmobUnityAds_Multiple* m = manager();
  if (!m) {
    engine::log::error("WatchVideoHelper on {}: no ad manager in this scene", object().path());
    return;
  }
  counter = 1;
  engine::Handle<WatchVideoHelper> self(this);
  // Stored before the call, so that the reward finds it. The manager holds a single action, so a
  // click on another offer replaces this one.
  m->rewardedSuccess = {"WatchVideoHelper.WatchVideoSuccess", [self] {
                          if (self) self->WatchVideoSuccess();
                        }};
  if (admobPriority) m->CallAdmob_Unity_RewardeVideo();
  else m->CallUnity_Admob_RewardeVideo();
  isStillDisplaying = true;
  counter = 1;
  startRoutine(RewardedButtonHandle());
}

void WatchVideoHelper::WatchVideoSuccess() {
  // What the player gets is decided by the actions bound to this event; they run before the stored
  // action is cleared.
  onRewardedSuccess.onActionComplete.invoke(object());
  isStillDisplaying = false;
  // Clearing it is what makes a reward reported several times for one video grant once.
  if (AdmobUnityAds_Multiple* m = manager()) m->rewardedSuccess = {};
}

void WatchVideoHelper::SucessfullyWatched() { wallet::addGolds(world(), kSucessfullyWatchedGolds); }

void WatchVideoHelper::reflect(engine::Reflector<WatchVideoHelper>& r) {
  r.field("watchVideoBtn", &WatchVideoHelper::watchVideoBtn)
      .field("onRewardedSuccess", [](auto& w) -> auto& { return w.onRewardedSuccess.onActionComplete; })
      .field("admobPriority", &WatchVideoHelper::admobPriority)
      .field("useToastTestMode", &WatchVideoHelper::useToastTestMode)
      .field("counter", &WatchVideoHelper::counter)
      .field("isStillDisplaying", &WatchVideoHelper::isStillDisplaying);
  r.op("CheckForAdAvailable", &WatchVideoHelper::CheckForAdAvailable)
      .op("CallRewardedVideo", &WatchVideoHelper::CallRewardedVideo)
      .op("WatchVideoSuccess", &WatchVideoHelper::WatchVideoSuccess)
      .op("SucessfullyWatched", &WatchVideoHelper::SucessfullyWatched);
}

}  // namespace ironshift
