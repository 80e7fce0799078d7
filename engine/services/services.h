#pragma once
// The services concern: analytics, the rewarded-video ad network, the address opener, the
// quit flag and the quality level, in one subsystem. Ad events reach the game at the start of
// each frame; while a video plays the application is paused (game time and sounds hold). Game code reaches it through world.system<Services>() or Services::current().

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/subsystem.h"
#include "services/ad_network.h"
#include "services/analytics.h"
#include "services/platform.h"

namespace engine {

class World;

class Services : public Subsystem {
 public:
  // `live`: a window exists (addresses really open).
  Services(World& world, AdSettings ads, bool live);
  ~Services() override;

  Analytics& analytics();
  // A progression event stamped with the real time of the run.
  void progressionEvent(ProgressionStatus status, const std::string& name);
  AdNetwork& ads() { return ads_; }
  const AdNetwork& adsConst() const { return ads_; }
  UrlOpener& urls() { return urls_; }
  QualitySettings& quality() { return quality_; }

  // Toasts are drawn on screen as well as logged (a developer's test mode; off by default).
  void setToastsOnScreen(bool on) { toastsOnScreen_ = on; }
  bool toastsOnScreen() const { return toastsOnScreen_; }
  struct ToastRequest {
    std::string text;
    bool isLong = false;
  };
  // Toast::show asks for one; the screens take them each frame.
  void requestToast(std::string text, bool isLong);
  std::vector<ToastRequest> takeToasts() { return std::exchange(toasts_, {}); }

  // The main loop ends after the frame in which this was asked.
  void quit();
  bool quitRequested() const { return quit_; }

  void beginFrame() override;
  void draw() override;

  static Services* current() { return current_; }

 private:
  void syncPause();

  World& world_;
  Analytics analytics_;
  AdNetwork ads_;
  UrlOpener urls_;
  QualitySettings quality_;
  bool quit_ = false;
  bool toastsOnScreen_ = false;
  std::vector<ToastRequest> toasts_;
  static Services* current_;
};

}  // namespace engine
