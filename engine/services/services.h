#pragma once
// The services concern: analytics, the rewarded-video ad network, the address opener, the
// quit flag and the quality level, in one subsystem. Ad events reach the game at the start of
// each frame. Game code reaches it through world.system<Services>() or Services::current().

#include <filesystem>
#include <memory>

#include "core/subsystem.h"
#include "services/ad_network.h"
#include "services/analytics.h"
#include "services/platform.h"

namespace engine {

class World;

class Services : public Subsystem {
 public:
  // `live`: a window exists (videos show a placeholder for a while; addresses really open).
  Services(World& world, AdSettings ads, bool live);
  ~Services() override;

  Analytics& analytics();
  // A progression event stamped with the real time of the run.
  void progressionEvent(ProgressionStatus status, const std::string& name);
  AdNetwork& ads() { return ads_; }
  UrlOpener& urls() { return urls_; }
  QualitySettings& quality() { return quality_; }

  // The main loop ends after the frame in which this was asked.
  void quit();
  bool quitRequested() const { return quit_; }

  void beginFrame() override;

  static Services* current() { return current_; }

 private:
  World& world_;
  Analytics analytics_;
  AdNetwork ads_;
  UrlOpener urls_;
  QualitySettings quality_;
  bool quit_ = false;
  static Services* current_;
};

}  // namespace engine
