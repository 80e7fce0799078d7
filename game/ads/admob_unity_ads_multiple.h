#pragma once
// The ad manager: the rewarded-video tiers, AdMob's state and the action to run when a video
// grants its reward. It loads the tiers one after another with a pause of real time between
// them, answers whether a video is ready, shows the first ready tier and hands the reward to
// the stored action. Only AdMob rewarded videos are ever loaded or shown; the names that pair
// it with a second network keep their places for the offers that call them.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/admob_ads_ids.h"
#include "core/handle.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "schedule/routine.h"

namespace engine {
class AdNetwork;
struct AdEventArgs;
}  // namespace engine

namespace ironshift {

// An action with no arguments and the name toasts show for it.
struct AdAction {
  std::string name;
  std::function<void()> run;
  explicit operator bool() const { return static_cast<bool>(run); }
};

class AdmobUnityAds_Multiple : public engine::Component {
 public:
  // The manager in use: the first to wake while none lives.
  static engine::Handle<AdmobUnityAds_Multiple> instance;
  // Keep this manager's object across scene loads; a later duplicate destroys its own.
  bool dontDestroyOnload = false;
  bool useToastTestMode = false;
  AdmobAdsIds_Multiple admobAds;
  // Run when a rewarded video grants its reward; the offer that stores it clears it.
  AdAction rewardedSuccess;
  // AdMob initialisation has been asked for (it never returns to false).
  bool isAdmobInitialized = false;

  // Scene data: the build's tier list, and per tier whether its handler shows its toasts.
  std::shared_ptr<const AdmobRewardedUnits> rewardedUnits;
  std::vector<bool> rewardedCallBacksToastTestMode;

  // --- Rewarded video ---
  // Initialises AdMob if needed and starts the tier-loading routine.
  void RequestingAdmobRewarded();
  // Initialises AdMob if needed and starts the show routine.
  void CallAdmobRewardedVideo();
  // Some tier holds a loaded video.
  bool isAdmobRewardedVideoAvailable() const;
  bool isAdmob_Unity_RewardedVideoAvailable() const { return isAdmobRewardedVideoAvailable(); }
  bool isUnity_Admob_RewardedVideoAvailable() const { return isAdmobRewardedVideoAvailable(); }
  // For callers that prefer AdMob: shows a video only if one is ready.
  void CallAdmob_Unity_RewardeVideo();
  // For callers that prefer the other network: always starts the show routine.
  void CallUnity_Admob_RewardeVideo();
  // The SDK's rewarded event.
  void HandleRewardBasedVideoRewarded(const engine::AdEventArgs& reward);
  // Runs the stored reward action.
  void RewardedSuccessMethod();
  // A show routine is looking for a ready tier, or a video it showed is still on screen.
  bool isRewardedVideoPending() const;

  // --- Buttons ---
  void LoadScene(const std::string& sceneName);
  void LoadScene(int sceneIndex);

  // Tier `i`'s loaded flag, for scripts and tests (false out of range).
  bool isRewardedAdLoaded(int i) const;

  void onWake() override;
  void onDestroy() override;

  static void reflect(engine::Reflector<AdmobUnityAds_Multiple>& r);

 private:
  engine::Routine SubscribeAdmobRewardedDelay();
  engine::Routine CheckingAdmobRewarded();
  void initialiseAdmobOnDemand();
  void buildTiers();
  void attachHandlers(Dec_AdmobRewardedIds& tier);
  void toast(const std::string& text, bool isLong = false) const;
  engine::AdNetwork* network() const;
  bool internetReachable() const;

  std::vector<int> attachments_;  // handler ids on the SDK's object, detached with the manager
  int showRoutines_ = 0;
};

}  // namespace ironshift
