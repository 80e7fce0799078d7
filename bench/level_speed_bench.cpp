// Whole levels played headless by the automated player: how many seconds of game time a second
// of wall time buys (loading excluded), and how long the game scene took to load for the level.
// Early, middle and late levels of every mode; run the release build pinned to one core. The
// process's CPU time is reported beside the wall: on a core shared with another process it is
// the steadier of the two.

#include <chrono>
#include <ctime>
#include <filesystem>
#include <random>
#include <string>
#include <utility>

#include <benchmark/benchmark.h>

#include "app/autoplay/autoplay.h"
#include "app/install_engine.h"
#include "app/install_game.h"
#include "core/world.h"
#include "level/start_options.h"
#include "log/log.h"
#include "navigation/navigation_world.h"
#include "scene/scene_manager.h"
#include "store/preference_store.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr long kMaxFrames = 600 * 60;  // the automated player's own limit: 600 s of game

double cpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// args: mode, custom form, level number (1-50)
void BM_WholeLevel(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  std::random_device rd;
  const auto data = std::filesystem::temp_directory_path() / ("ironshift-level-speed-" + std::to_string(rd()));
  engine::log::setStderrLevel(engine::log::Level::error);
  for (auto _ : state) {
    engine::World world{engine::WorldOptions{IRONSHIFT_CONTENT_DIR, 1}};
    world.setPrefs(engine::PreferenceStore::open(data));
    world.scenes().readBuildOrder();
    ironshift::installEngine(world, ironshift::EngineOptions{.headless = true});
    ironshift::installGame(world);
    ironshift::writeLevelStart(world.prefs(), ironshift::LevelStart{.mode = static_cast<int>(state.range(0)),
                                                                    .custom = static_cast<int>(state.range(1)),
                                                                    .level = static_cast<int>(state.range(2))});
    const auto loadStart = Clock::now();
    world.scenes().load("GamePlay");
    while (world.scenes().switchPending()) world.frame(kFrame);
    const auto playStart = Clock::now();
    const double cpuStart = cpuSeconds();
    const ironshift::PlayOutcome out = ironshift::playLoadedLevel(world, kMaxFrames);
    const double play = std::chrono::duration<double>(Clock::now() - playStart).count();
    const double playCpu = cpuSeconds() - cpuStart;
    state.SetIterationTime(play);
    state.counters["load_ms"] = std::chrono::duration<double, std::milli>(playStart - loadStart).count();
    state.counters["game_s"] = out.gameSeconds;
    state.counters["x_realtime"] = out.gameSeconds / play;
    state.counters["x_cpu"] = out.gameSeconds / playCpu;
    state.counters["won"] = out.result == ironshift::PlayOutcome::Result::Won;
    // Navigation tiles Recast built again for the level's obstacles.
    if (auto* nav = world.system<engine::NavigationWorld>()) state.counters["nav_tiles"] = static_cast<double>(nav->tilesRebuilt());
  }
  std::filesystem::remove_all(data);
}

void Levels(benchmark::internal::Benchmark* b) {
  for (int level : {1, 7, 18, 26, 50}) b->Args({0, 0, level});
  // The mech robot mode, then the custom mode's dragon, car and lion.
  const std::pair<int, int> forms[] = {{1, 0}, {2, 0}, {2, 1}, {2, 2}};
  for (auto [mode, custom] : forms)
    for (int level : {1, 25, 50}) b->Args({mode, custom, level});
  b->ArgNames({"mode", "custom", "level"});
}
BENCHMARK(BM_WholeLevel)->Apply(Levels)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
