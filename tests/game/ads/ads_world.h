#pragma once
// A headless world for the ad code: UI, audio, the services with the simulated network set
// per test, the game's types and the ads, a fresh store, and a tier list t0, t1, t2 (High,
// Medium, AllPrices) that scenes name as "test/units.json".

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "ads/admob_ads_ids.h"
#include "ads/admob_unity_ads_multiple.h"
#include "ads/install.h"
#include "audio/install.h"
#include "core/world.h"
#include "game_types.h"
#include "log/log.h"
#include "progress/wallet.h"
#include "scene/object.h"
#include "scene/scene_manager.h"
#include "services/install.h"
#include "services/services.h"
#include "store/preference_store.h"
#include "ui/install.h"

namespace ironshift::test {

inline constexpr float kFrame = 1.0f / 60.0f;

class AdsWorld {
 public:
  AdsWorld() : world_(engine::WorldOptions{IRONSHIFT_CONTENT_DIR}) {
    engine::log::setStderrLevel(engine::log::Level::error);
    std::random_device rd;
    data_ = std::filesystem::temp_directory_path() / ("ironshift-ads-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(data_);
    world_.setPrefs(engine::PreferenceStore::open(data_));
    engine::installUi(world_);
    engine::installAudio(world_, false);
    engine::installServices(world_, false, {});
    registerGameTypes(world_);
    installAds(world_);
    auto units = std::make_shared<AdmobRewardedUnits>();
    units->rewarded = {{"t0", AdsPriceType::High}, {"t1", AdsPriceType::Medium}, {"t2", AdsPriceType::AllPrices}};
    world_.assets().put(typeid(AdmobRewardedUnits), "test/units.json", units);
    ads(R"({"initLatency": 0, "showSeconds": 1, "default": {"fill": false, "latency": 0.1},
            "units": {"t0": {"fill": true, "latency": 0.1}, "t1": {"fill": true, "latency": 0.1},
                      "t2": {"fill": true, "latency": 0.1}}})");
  }
  ~AdsWorld() { std::filesystem::remove_all(data_); }

  engine::World& world() { return world_; }
  engine::AdNetwork& net() { return world_.system<engine::Services>()->ads(); }
  // The network answers by these settings over the current ones.
  void ads(const std::string& json) {
    engine::AdSettings base = net().settings();
    base.internet = net().internetReachable();
    net().applySettings(engine::AdSettings::parse("test", json, base));
  }
  // Builds the scene and switches to it now; the log record starts just before it wakes.
  void scene(const std::string& text) {
    engine::log::markRecord();
    world_.scenes().loadFromText("test", text);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world_.frame(kFrame);
  }
  void seconds(double s) {
    const double end = world_.time().realTime + s - 1e-9;
    while (world_.time().realTime < end) world_.frame(kFrame);
  }
  AdmobUnityAds_Multiple& manager() {
    if (!AdmobUnityAds_Multiple::instance) throw std::runtime_error("no ad manager");
    return *AdmobUnityAds_Multiple::instance;
  }
  engine::Object& at(const std::string& path) {
    engine::Object* o = world_.find(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
  }
  int golds() { return wallet::golds(world_); }
  static int logged(const std::string& line) {
    const auto& r = engine::log::recordSinceMark();
    return static_cast<int>(std::count(r.begin(), r.end(), line));
  }

 private:
  std::filesystem::path data_;
  engine::World world_;
};

// A manager on the test tiers, as scene JSON.
inline std::string managerObject(const std::string& name = "Ads", bool keep = true, bool toasts = true, float initDelay = 0.5f) {
  return R"({"name": ")" + name + R"(", "components": [{"type": "AdmobUnityAds_Multiple", "dontDestroyOnload": )" +
         (keep ? "true" : "false") + R"(, "useToastTestMode": )" + (toasts ? "true" : "false") +
         R"(, "rewardedIds": "test/units.json", "initDelay": )" + std::to_string(initDelay) + "}]}";
}

}  // namespace ironshift::test
