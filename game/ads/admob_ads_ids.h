#pragma once
// The ad manager's configuration and loading state: the rewarded-video tiers in the order
// they are loaded and offered, each an ad unit id with a price label and its callback
// handler. The ids and labels are a setting of the build (settings/ad_units.json), not scene
// data; the scene names that file and sets the pause between loads.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ads/ads_price_type.h"
#include "ads/rewarded_call_backs_handler.h"
#include "reflect/asset.h"

namespace engine {
class World;
class RewardedVideoAd;
}  // namespace engine

namespace ironshift {

// settings/ad_units.json: {"rewarded": [{"rewardedId": "...", "adPriceType": "High"}, ...]}
class AdmobRewardedUnits : public engine::Asset {
 public:
  struct Unit {
    std::string rewardedId;
    AdsPriceType adPriceType = AdsPriceType::None;
  };
  std::vector<Unit> rewarded;

  // Throws engine::Error naming `label` and the place of anything wrong.
  static std::shared_ptr<AdmobRewardedUnits> parse(const std::string& label, const std::string& text);
};

void registerAdUnitsLoader(engine::World& world);

// One tier.
struct Dec_AdmobRewardedIds {
  std::string rewardedId;  // white space around it is dropped at every use
  AdsPriceType adPriceType = AdsPriceType::None;
  // The SDK's shared rewarded-video object, once this tier has been loaded; the SDK owns it.
  engine::RewardedVideoAd* rewardBasedVideo = nullptr;
  // Shared with the SDK's handler list, which may call it for as long as it is attached.
  std::shared_ptr<RewardedCallBacksHandler> rewardedCallBacksHandler = std::make_shared<RewardedCallBacksHandler>();
};

struct AdmobRewardedIds {
  std::vector<Dec_AdmobRewardedIds> rewardedIds;
  float initDelay = 0;  // real seconds before the first load and between loads
};

struct AdmobAdsIds_Multiple {
  AdmobRewardedIds rewardedVideoAds;
  // The tier-loading routine runs; no second one starts meanwhile.
  bool isRewardedStillInitilizing = false;
};

}  // namespace ironshift
