#pragma once
// An offer's button: clickable only while a video is ready; a click stores this offer's
// reward action with the ad manager and asks for a video; the reward fires the offer's
// success event, once per video.

#include "core/handle.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "schedule/routine.h"
#include "ui/button.h"
#include "ui/ui_event.h"

namespace ironshift {

class AdmobUnityAds_Multiple;

// The grant callbacks of an offer, set in the scene, called in order.
struct CustomeEvent {
  engine::UiEvent onActionComplete;
};

class WatchVideoHelper : public engine::Component {
 public:
  // The offer's button; the button on this object when not set.
  engine::Handle<engine::Button> watchVideoBtn;
  CustomeEvent onRewardedSuccess;
  // Which manager entry and availability query to use.
  bool admobPriority = true;
  bool useToastTestMode = false;
  int counter = 1;
  // A video was asked for and its reward has not arrived.
  bool isStillDisplaying = false;

  // Starts the checks again from the first.
  void CheckForAdAvailable();
  // The button's click.
  void CallRewardedVideo();
  // The reward action the manager runs when the video grants its reward.
  void WatchVideoSuccess();
  // A reward receiver: 500 golds.
  void SucessfullyWatched();

  void onEnable() override;

  static void reflect(engine::Reflector<WatchVideoHelper>& r);

 private:
  engine::Routine RewardedButtonHandle();
  void setInteractable(bool on);
  void toast(const char* text) const;
  AdmobUnityAds_Multiple* manager() const;

  bool bound_ = false;
};

}  // namespace ironshift
