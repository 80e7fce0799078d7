/*
 * Serves the script's clock values from a fixed table and passes other names on to the extensions.
 */
#include "scenario/builtins.h"

#include <cmath>
#include <map>
#include <string>

#include <fmt/format.h>

#include "core/world.h"

namespace engine::scenario {
namespace {

const std::map<std::string, BuiltIn, std::less<>>& timeBuiltIns() {
  // Built on the first call and kept, so pointers into it stay valid after findBuiltIn returns.
  // The std::less<> comparator lets find take a string_view without making a string.
  static const std::map<std::string, BuiltIn, std::less<>> table = {
      {"Time.timeScale",
       {[](World& w) { return Value(w.time().timeScale); },
        [](World& w, const Value& v) {
          float f = 0;
          // A negative, endless or runaway scale has no meaning for the frame; refuse it here.
          if (!v.toFloat(f) || !std::isfinite(f) || f < 0 || f > Time::kMaxTimeScale)
            throw ScriptError(fmt::format("Time.timeScale must be a number from 0 to {}, got {}", Time::kMaxTimeScale,
                                          v.describe()));
          w.time().timeScale = f;
        }}},
      {"Time.time", {[](World& w) { return Value(static_cast<float>(w.time().time)); }, {}}},
      {"Time.frameCount", {[](World& w) { return Value(static_cast<int>(w.time().frameCount)); }, {}}},
  };
  return table;
}

}  // namespace

const BuiltIn* findBuiltIn(std::string_view name, const Extensions& ext) {
  const auto& own = timeBuiltIns();
  // Looked up first, so an extension that registers one of these names does not replace it.
  if (auto it = own.find(name); it != own.end()) return &it->second;
  return ext.builtIn(name);
}

}  // namespace engine::scenario
