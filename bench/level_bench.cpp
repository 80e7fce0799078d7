// Level play: loading the game scene (50 level objects, HUD, dialogs, the robot) and one
// frame of a running level with its standing enemies and its first wave.

#include <filesystem>
#include <random>
#include <string>

#include <benchmark/benchmark.h>

#include "app/install_engine.h"
#include "app/install_game.h"
#include "core/world.h"
#include "level/timer_ui.h"
#include "log/log.h"
#include "scene/scene_manager.h"
#include "store/preference_store.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct LevelRun {
  std::filesystem::path data;
  engine::World world{engine::WorldOptions{IRONSHIFT_CONTENT_DIR, 1}};

  explicit LevelRun(int levelIndex) {
    std::random_device rd;
    data = std::filesystem::temp_directory_path() / ("ironshift-level-bench-" + std::to_string(rd()));
    engine::log::setStderrLevel(engine::log::Level::error);
    world.setPrefs(engine::PreferenceStore::open(data));
    world.scenes().readBuildOrder();
    ironshift::installEngine(world, ironshift::EngineOptions{.headless = true});
    ironshift::installGame(world);
    world.prefs().setInt("CurrentLevel", levelIndex);
  }
  ~LevelRun() { std::filesystem::remove_all(data); }
  void load() {
    world.scenes().load("GamePlay");
    while (world.scenes().switchPending()) world.frame(kFrame);
  }
};

void BM_LoadGamePlay(benchmark::State& state) {
  LevelRun run(6);
  for (auto _ : state) run.load();
}
BENCHMARK(BM_LoadGamePlay)->Unit(benchmark::kMillisecond);

// Level index 6 past its first wave, the robot standing still: the clock, the HUD, the pickups
// spinning, the enemies' brains, bullets, navigation, physics and audio.
void BM_LevelFrame(benchmark::State& state) {
  LevelRun run(6);
  run.load();
  for (int i = 0; i < 180; ++i) run.world.frame(kFrame);
  // The clock must not run out (and freeze the game) during the measurement.
  ironshift::TimerUI::instance->myTime = 1e9f;
  for (auto _ : state) run.world.frame(kFrame);
  state.counters["enemies"] = static_cast<double>(run.world.findAllWithTag("Enemy").size());
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
