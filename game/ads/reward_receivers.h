#pragma once
// What an offer's success event calls: golds into the wallet and the offer's panels switched.
// Rewardevideocall belongs on the robot screen (it refreshes that screen's coins);
// Rewardevideomultiply on the win dialog.

#include "core/handle.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "scene/object.h"

namespace ironshift {

class Rewardevideocall : public engine::Component {
 public:
  engine::Handle<engine::Object> rewardedvideoavailable, rewardedvideoNotavailable, SuccessReward;

  // 200 golds, the success panel, and the robot screen's coins refreshed.
  void onRewardedVideoCompleted();
  void RewardedVideoCompleted();
  void RewardedVideoNotCompleted();

  static void reflect(engine::Reflector<Rewardevideocall>& r);
};

class Rewardevideomultiply : public engine::Component {
 public:
  engine::Handle<engine::Object> rewardedwatchpanel;

  // The watched panel and 300 golds.
  void onRewardedVideoCompleted();

  static void reflect(engine::Reflector<Rewardevideomultiply>& r);
};

}  // namespace ironshift
