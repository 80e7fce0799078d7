/*
 * Registers the ad unit loader and then seven component types, each under a string equal to its
 * class name. The world's types are looked up by such strings, so changing one breaks whatever
 * still asks for the old name.
 */
#include "ads/install.h"

#include "ads/admob_ads_ids.h"
#include "ads/admob_ads_multiple.h"
#include "ads/admob_native_ads.h"
#include "ads/admob_unity_ads_multiple.h"
#include "ads/reward_receivers.h"
#include "ads/show_delaypanel.h"
#include "ads/watch_video_helper.h"
#include "core/world.h"

namespace ironshift {

void installAds(engine::World& world) {
  registerAdUnitsLoader(world);
  auto& t = world.types();
  t.add<AdmobUnityAds_Multiple>("AdmobUnityAds_Multiple");
  t.add<AdmobAdsMultiple>("AdmobAdsMultiple");
  t.add<AdmobNativeAds>("AdmobNativeAds");
  t.add<WatchVideoHelper>("WatchVideoHelper");
  t.add<Rewardevideocall>("Rewardevideocall");
  t.add<Rewardevideomultiply>("Rewardevideomultiply");
  t.add<showDelaypanel>("showDelaypanel");
}

}  // namespace ironshift
