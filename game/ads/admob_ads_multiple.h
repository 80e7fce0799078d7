#pragma once
// A second, AdMob-only manager that requests nothing: it only keeps its singleton and tells
// the player when there is no internet.

#include "core/handle.h"
#include "reflect/reflector.h"
#include "scene/component.h"

namespace ironshift {

class AdmobAdsMultiple : public engine::Component {
 public:
  static engine::Handle<AdmobAdsMultiple> instance;
  bool dontDestroyOnload = false;
  bool useToastTestMode = false;

  void onWake() override;
  void onEnable() override { warnWithoutInternet(); }
  void onFirstFrame() override { warnWithoutInternet(); }

  static void reflect(engine::Reflector<AdmobAdsMultiple>& r);

 private:
  void warnWithoutInternet() const;
};

}  // namespace ironshift
