/*
 * Turns the load events of the SDK's video object into one tier's loaded flag and reports each
 * event as a toast in test mode. Only the loaded and failed events write the flag here. As the
 * video object is shared, a handler attached for one tier also takes the results of loads made
 * later for other tiers.
 */
#include "ads/rewarded_call_backs_handler.h"

#include "ads/toast_helper.h"

namespace ironshift {

namespace {
const char* boolText(bool b) { return b ? "True" : "False"; }
}  // namespace

void RewardedCallBacksHandler::toast(const std::string& text) const {
  if (useToastTestMode) ToastHelper::ShowToast(text, false);
}

// The flag changes before the text is made, so the text always starts with the new value.
void RewardedCallBacksHandler::HandleRewardBasedVideoLoaded(const engine::AdEventArgs&) {
  isRewardedAdLoaded = true;
  toast(std::string(boolText(isRewardedAdLoaded)) + " :HandleRewardBasedVideoLoaded event received");
}

void RewardedCallBacksHandler::HandleRewardBasedVideoFailedToLoad(const engine::AdEventArgs& args) {
  isRewardedAdLoaded = false;
  toast(std::string(boolText(isRewardedAdLoaded)) + " :HandleRewardBasedVideoFailedToLoad event received with message: " +
        args.message);
}

void RewardedCallBacksHandler::HandleRewardBasedVideoOpened(const engine::AdEventArgs&) {
  toast("HandleRewardBasedVideoOpened event received");
}

void RewardedCallBacksHandler::HandleRewardBasedVideoStarted(const engine::AdEventArgs&) {
  toast("HandleRewardBasedVideoStarted event received");
}

// The flag is left alone here: the manager's show routine already lowered it for the shown tier,
// right after show().
void RewardedCallBacksHandler::HandleRewardBasedVideoClosed(const engine::AdEventArgs&) {
  toast("HandleRewardBasedVideoClosed event received");
}

void RewardedCallBacksHandler::HandleRewardBasedVideoLeftApplication(const engine::AdEventArgs&) {
  toast("HandleRewardBasedVideoLeftApplication event received");
}

}  // namespace ironshift
