#pragma once
// Hears the SDK's events for one rewarded-video tier and keeps that tier's loaded flag, which
// the ad manager's loading and show routines read.

#include "services/ad_network.h"

namespace ironshift {

class RewardedCallBacksHandler {
 public:
  bool useToastTestMode = false;
  // The tier holds a loaded video, as far as the SDK's events tell.
  bool isRewardedAdLoaded = false;

  void HandleRewardBasedVideoLoaded(const engine::AdEventArgs& args);
  void HandleRewardBasedVideoFailedToLoad(const engine::AdEventArgs& args);
  void HandleRewardBasedVideoOpened(const engine::AdEventArgs& args);
  void HandleRewardBasedVideoStarted(const engine::AdEventArgs& args);
  void HandleRewardBasedVideoClosed(const engine::AdEventArgs& args);
  void HandleRewardBasedVideoLeftApplication(const engine::AdEventArgs& args);

 private:
  void toast(const std::string& text) const;
};

}  // namespace ironshift
