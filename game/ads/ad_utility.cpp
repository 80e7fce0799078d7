/*
 * Answers whether the device can reach the internet, and says no while there is no current
 * services object.
 */
#include "ads/ad_utility.h"

#include "services/services.h"

namespace ironshift {

AdUtility& AdUtility::instance() {
  static AdUtility utility;
  return utility;
}

bool AdUtility::IsInternetAvailable() const {
  const engine::Services* s = engine::Services::current();
  return s && s->adsConst().internetReachable();
}

}  // namespace ironshift
