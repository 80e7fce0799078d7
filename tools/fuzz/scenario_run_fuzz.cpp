// libFuzzer target that runs what it parses: each input is a scenario script, executed with
// every word the game adds against the test host's small lab scene, for at most a few hundred
// frames. Whatever the script does (time scales, loads, calls, writes), the run must end in a
// verdict, never a crash, a hang, a leak or a sanitizer report. libFuzzer's -timeout bounds
// each input's time.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/install_engine.h"
#include "app/install_game.h"
#include "app/ironshift/scenario_words.h"
#include "audio/mixer_device.h"
#include "core/world.h"
#include "log/log.h"
#include "scenario/extensions.h"
#include "scenario/fresh_data_dir.h"
#include "scenario/interpreter.h"
#include "scene/scene_manager.h"
#include "store/preference_store.h"
#include "test_types.h"

namespace {

// Ten seconds of game at 60 frames a second: long enough for the lab's timers and routines.
constexpr std::int64_t kFrameBudget = 600;

const engine::scenario::Extensions& words() {
  static const engine::scenario::Extensions* ext = [] {
    auto* e = new engine::scenario::Extensions;
    ironshift::addScenarioWords(*e);
    return e;
  }();
  return *ext;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::log::setStderrLevel(engine::log::Level::error);
  words();
  // Every input opens a store that commits each write to disk; in memory the same work goes
  // several times faster.
  std::error_code ec;
  if (!std::getenv("TMPDIR") && std::filesystem::is_directory("/dev/shm", ec)) setenv("TMPDIR", "/dev/shm", 1);
  // Held for the whole run: the worlds share it, where each would otherwise open and close the
  // dummy sound driver, waiting on its thread each time.
  static std::shared_ptr<engine::MixerDevice> sound = engine::MixerDevice::acquire(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // A world and store of its own for each input, as a scenario run has, so an input's verdict
  // never depends on the ones before it.
  engine::scenario::FreshDataDir dataDir;
  {
    engine::World world(engine::WorldOptions{IRONSHIFT_FUZZ_CONTENT_DIR, 1});
    world.setPrefs(engine::PreferenceStore::open(dataDir.path()));
    world.scenes().readBuildOrder();
    ironshift::installEngine(world, ironshift::EngineOptions{.headless = true});
    ironshift::installGame(world);
    ironshift::testhost::installTestTypes(world);
    world.scenes().load("Lab");
    while (world.scenes().switchPending()) world.frame(1.0f / 60.0f);

    engine::scenario::InterpreterOptions options;
    options.frameLimit = kFrameBudget;
    engine::scenario::Interpreter interpreter(world, words(), options);
    interpreter.runText(text, "fuzz.scenario");
  }
  engine::log::markRecord();  // the record would otherwise grow across inputs
  return 0;
}
