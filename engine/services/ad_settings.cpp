/*
 * Builds AdSettings by laying JSON keys over a base, and finds the behaviour of an ad unit. load
 * starts from the defaults and feeds each file it finds through parse, the result of one being the
 * base of the next. Reader checks each value, and an unknown key or a value out of range throws
 * Error instead of being skipped.
 */
#include "services/ad_settings.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/error.h"
#include "core/json_node.h"

namespace engine {

namespace {

using json = nlohmann::json;

// Checks and converts single values. `where` is the dotted path of the key, so an error reads like
// "ads.json: units.a.latency: must be from 0 to 3600 seconds".
struct Reader {
  std::string label;
  [[noreturn]] void fail(const std::string& where, const std::string& msg) const {
    throw Error(fmt::format("{}: {}: {}", label, where, msg));
  }
  bool flag(const json& j, const std::string& where) const {
    if (!j.is_boolean()) fail(where, "expected true or false");
    return j.get<bool>();
  }
  double seconds(const json& j, const std::string& where) const {
    if (!j.is_number()) fail(where, "expected a number of seconds");
    double d = j.get<double>();
    if (!std::isfinite(d) || d < 0 || d > 3600) fail(where, "must be from 0 to 3600 seconds");
    return d;
  }
  // true, false or a share from 0 to 1.
  double rate(const json& j, const std::string& where) const {
    if (j.is_boolean()) return j.get<bool>() ? 1.0 : 0.0;
    if (!j.is_number()) fail(where, "expected true, false or a fill rate from 0 to 1");
    const double d = j.get<double>();
    if (!std::isfinite(d) || d < 0 || d > 1) fail(where, "a fill rate must be from 0 to 1");
    return d;
  }
  int count(const json& j, const std::string& where) const {
    // The type test comes first, so get sees integers only; 3.0 is refused as a float. The range
    // is checked as long long, before the value is narrowed to int.
    if (!j.is_number_integer() || j.get<long long>() < 0 || j.get<long long>() > 10)
      fail(where, "expected a whole number from 0 to 10");
    return j.get<int>();
  }
  std::string text(const json& j, const std::string& where) const {
    if (!j.is_string()) fail(where, "expected a string");
    return j.get<std::string>();
  }
  // Changes only the keys present; `u` keeps its other values. closesAfter cannot be negative
  // here, so "never" can only come from the value `u` already had.
  void unit(const json& j, const std::string& where, AdUnitBehaviour& u) const {
    if (!j.is_object()) fail(where, "expected an object");
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string w = where + "." + it.key();
      if (it.key() == "fill") u.fillRate = rate(it.value(), w);
      else if (it.key() == "latency") u.latency = seconds(it.value(), w);
      else if (it.key() == "message") u.message = text(it.value(), w);
      else if (it.key() == "closesAfter") u.closesAfter = seconds(it.value(), w);
      else if (it.key() == "rewardEvents") u.rewardEvents = count(it.value(), w);
      else if (it.key() == "leavesApplication") u.leavesApplication = flag(it.value(), w);
      else fail(w, "unknown key (expected fill, latency, message, closesAfter, rewardEvents, leavesApplication)");
    }
  }
};

std::string readFile(const std::filesystem::path& f) {
  std::ifstream in(f, std::ios::binary);
  if (!in) throw Error(fmt::format("{}: cannot be read", f.string()));
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace

// The reference points into this object, so it must not be held across a change of the settings.
const AdUnitBehaviour& AdSettings::unit(const std::string& id) const {
  auto it = units.find(id);
  return it == units.end() ? fallback : it->second;
}

AdSettings AdSettings::parse(const std::string& label, const std::string& text, const AdSettings& base) {
  const json doc = parseJson(label, text);
  Reader r{label};
  if (!doc.is_object()) throw Error(fmt::format("{}: expected a JSON object", label));
  AdSettings s = base;  // built whole, then returned: a bad file changes nothing
  // nlohmann::json keeps object keys sorted, so "default" is handled before "units" wherever it
  // stands in the text. New units below rely on that to start from the new default.
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    const std::string& k = it.key();
    const json& v = it.value();
    if (k == "internet") s.internet = r.flag(v, k);
    else if (k == "initLatency") s.initLatency = r.seconds(v, k);
    else if (k == "showSeconds") s.showSeconds = r.seconds(v, k);
    else if (k == "default") r.unit(v, k, s.fallback);
    else if (k == "reward") {
      if (!v.is_object()) r.fail(k, "expected {\"type\": ..., \"amount\": ...}");
      for (auto e = v.begin(); e != v.end(); ++e) {
        if (e.key() == "type") s.rewardType = r.text(e.value(), "reward.type");
        else if (e.key() == "amount") {
          if (!e.value().is_number() || !std::isfinite(e.value().get<double>())) r.fail("reward.amount", "expected a number");
          s.rewardAmount = e.value().get<double>();
        } else r.fail("reward." + e.key(), "unknown key (expected type, amount)");
      }
    } else if (k == "units") {
      if (!v.is_object()) r.fail(k, "expected an object of ad unit ids");
      for (auto e = v.begin(); e != v.end(); ++e) {
        AdUnitBehaviour u = s.unit(e.key());
        // A unit already in the base keeps its values; a new one starts from the default. With a
        // default latency of 2 and a base unit "a" at 0.5, giving both "a" and a new "b" only a
        // fill leaves "a" at 0.5 and "b" at 2. Listed units are full copies, so a later default
        // does not reach them.
        if (!s.units.count(e.key())) u = s.fallback;
        r.unit(e.value(), "units." + e.key(), u);
        s.units[e.key()] = u;
      }
    } else {
      r.fail(k, "unknown key (expected internet, initLatency, showSeconds, reward, default, units)");
    }
  }
  return s;
}

AdSettings AdSettings::load(const std::filesystem::path& contentDir, const std::filesystem::path& dataDir) {
  AdSettings s;
  // The data directory comes second so that its keys win. An empty directory gives an empty path,
  // which is skipped; joining it would name an ads.json in the working directory.
  for (const auto& f : {contentDir.empty() ? std::filesystem::path() : contentDir / "settings" / "ads.json",
                        dataDir.empty() ? std::filesystem::path() : dataDir / "ads.json"})
    if (!f.empty() && std::filesystem::exists(f)) s = parse(f.string(), readFile(f), s);
  return s;
}

}  // namespace engine
