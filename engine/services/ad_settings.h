#pragma once
// How the simulated rewarded-video network answers, from content/settings/ads.json (a file of
// the same name in the data directory overrides it key by key, and unit by unit):
//
//   {"internet": true, "initLatency": 0.2, "showSeconds": 3,
//    "reward": {"type": "coins", "amount": 1},
//    "default": {"fill": true, "latency": 1.0},
//    "units": {"ironshift-rewarded-high": {"fill": 0.5, "latency": 0.5, "message": "No fill"}}}
//
// Per ad unit: how often a load fills (true, false or a rate from 0 to 1) and the failure
// message otherwise, the seconds a load takes, when the viewer closes the video (never
// before its end unless `closesAfter` says so), how many rewarded events a watched video
// raises, and whether the viewer taps the ad and leaves the game.

#include <filesystem>
#include <map>
#include <string>

namespace engine {

struct AdUnitBehaviour {
  double fillRate = 1.0;  // share of loads that fill
  double latency = 1.0;   // seconds of real time from load to its event
  std::string message = "No fill";
  double closesAfter = -1;         // seconds into the video the viewer closes it; < 0: never
  int rewardEvents = 1;            // rewarded events raised for one watched video
  bool leavesApplication = false;  // the viewer taps through
};

struct AdSettings {
  bool internet = true;
  double initLatency = 0.2;
  double showSeconds = 3.0;  // how long a video plays, in real time
  std::string rewardType = "coins";
  double rewardAmount = 1;
  AdUnitBehaviour fallback;  // units not listed
  std::map<std::string, AdUnitBehaviour> units;

  const AdUnitBehaviour& unit(const std::string& id) const;

  // Parses JSON text over `base`; `label` names the file in errors. Throws Error.
  static AdSettings parse(const std::string& label, const std::string& text, const AdSettings& base);
  static AdSettings parse(const std::string& label, const std::string& text) { return parse(label, text, AdSettings()); }
  // content/settings/ads.json, then dataDir/ads.json over it, each when present.
  static AdSettings load(const std::filesystem::path& contentDir, const std::filesystem::path& dataDir);
};

}  // namespace engine
