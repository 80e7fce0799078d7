// libFuzzer target for the scenario language's parser, with every word the game adds: any
// bytes must give either a script or one ScriptError naming its line, never a crash or a hang.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/ironshift/scenario_words.h"
#include "scenario/extensions.h"
#include "scenario/parser.h"

namespace {

const engine::scenario::Extensions& words() {
  static const engine::scenario::Extensions* ext = [] {
    auto* e = new engine::scenario::Extensions;
    ironshift::addScenarioWords(*e);
    return e;
  }();
  return *ext;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    engine::scenario::parseScript(text, "fuzz.scenario", words());
  } catch (const engine::scenario::ScriptError&) {
  }
  return 0;
}
