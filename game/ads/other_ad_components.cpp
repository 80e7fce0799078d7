/*
 * Keeps the native-ad panel hidden and runs the manager that only warns about a missing
 * connection. That warning is called on enable and again on the first frame, and it does not
 * depend on useToastTestMode.
 */
#include "ads/ad_utility.h"
#include "ads/admob_ads_multiple.h"
#include "ads/admob_native_ads.h"
#include "ads/toast_helper.h"
#include "core/world.h"
#include "level/scene_helpers.h"

namespace ironshift {

void AdmobNativeAds::onWake() { setActive(adNativePanel, false); }

engine::Handle<AdmobAdsMultiple> AdmobAdsMultiple::instance;

// The first to wake becomes the instance. A later one destroys its object only if its own
// dontDestroyOnload is set; otherwise it stays beside the first.
void AdmobAdsMultiple::onWake() {
  if (!instance) {
    instance = this;
    if (dontDestroyOnload) world().keepAcrossLoads(object());
  } else if (dontDestroyOnload) {
    world().destroy(object());
    if (useToastTestMode) ToastHelper::ShowToast("Instance Destoryed on Start", false);
  }
}

void AdmobAdsMultiple::warnWithoutInternet() const {
  if (!AdUtility::instance().IsInternetAvailable())
    ToastHelper::ShowToast("Internet not Available. Please Connect to Internet", true);
}

void AdmobAdsMultiple::reflect(engine::Reflector<AdmobAdsMultiple>& r) {
  r.field("dontDestroyOnload", &AdmobAdsMultiple::dontDestroyOnload).field("useToastTestMode", &AdmobAdsMultiple::useToastTestMode);
  r.singleton(&AdmobAdsMultiple::instance);
}

}  // namespace ironshift
