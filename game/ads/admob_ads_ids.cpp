/*
 * Turns a JSON file into a list of rewarded ad units and registers a loader for such files with
 * the world's assets. The loader reads the whole file and hands the text to parse(), with the
 * asset path as the label for error messages. An unknown key, a wrong type or a missing id throws,
 * so a caller does not get a partly filled list.
 */
#include "ads/admob_ads_ids.h"

#include <fstream>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/error.h"
#include "core/json_node.h"
#include "core/world.h"

namespace ironshift {

std::shared_ptr<AdmobRewardedUnits> AdmobRewardedUnits::parse(const std::string& label, const std::string& text) {
  const nlohmann::json doc = engine::parseJson(label, text);
  // It throws on each call, and the code after the calls relies on that: *p below is read only
  // when p holds a value.
  auto fail = [&](const std::string& where, const std::string& what) {
    throw engine::Error(fmt::format("{}: {}: {}", label, where, what));
  };
  if (!doc.is_object()) throw engine::Error(fmt::format("{}: expected a JSON object", label));
  auto units = std::make_shared<AdmobRewardedUnits>();
  // An empty object passes and gives an empty list.
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (it.key() != "rewarded") fail(it.key(), "unknown key (expected rewarded)");
    if (!it->is_array()) fail("rewarded", "expected a list of tiers");
    for (size_t i = 0; i < it->size(); ++i) {
      const auto& t = (*it)[i];
      const std::string where = fmt::format("rewarded[{}]", i);
      if (!t.is_object()) fail(where, "expected {\"rewardedId\": ..., \"adPriceType\": ...}");
      Unit u;
      bool hasId = false;
      for (auto f = t.begin(); f != t.end(); ++f) {
        if (f.key() == "rewardedId") {
          if (!f->is_string()) fail(where + ".rewardedId", "expected a string");
          u.rewardedId = f->get<std::string>();
          hasId = true;
        } else if (f.key() == "adPriceType") {
          // A value that is not a string is refused like an unknown name. The key itself may be
          // left out, since only rewardedId is required.
          auto p = f->is_string() ? priceFromName(f->get<std::string>()) : std::nullopt;
          if (!p) fail(where + ".adPriceType", "expected one of None, High, Medium, AllPrices");
          u.adPriceType = *p;
        } else {
          fail(where + "." + f.key(), "unknown key (expected rewardedId, adPriceType)");
        }
      }
      if (!hasId) fail(where, "has no rewardedId");
      units->rewarded.push_back(std::move(u));
    }
  }
  return units;
}

void registerAdUnitsLoader(engine::World& world) {
  world.assets().registerLoader<AdmobRewardedUnits>([](const std::filesystem::path& file, const std::string& path) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw engine::Error(fmt::format("{}: cannot be read", path));
    std::stringstream ss;
    ss << in.rdbuf();
    return AdmobRewardedUnits::parse(path, ss.str());
  });
}

}  // namespace ironshift
