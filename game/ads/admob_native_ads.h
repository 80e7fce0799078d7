#pragma once
// A native-ad panel that stays hidden: the game requests no native ads.

#include "core/handle.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "scene/object.h"

namespace ironshift {

class AdmobNativeAds : public engine::Component {
 public:
  engine::Handle<engine::Object> adNativePanel;

  void onWake() override;
  void onFirstFrame() override { setEnabled(false); }

  static void reflect(engine::Reflector<AdmobNativeAds>& r) { r.field("adNativePanel", &AdmobNativeAds::adNativePanel); }
};

}  // namespace ironshift
