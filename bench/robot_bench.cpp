// A fight's frame: the robot and N engaged enemy robots around it (brains on their tick,
// idle blends, bullets in flight, animators, physics contacts), headless.

#include <cmath>
#include <string>

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include "app/install_engine.h"
#include "core/world.h"
#include "enemies/install.h"
#include "game_types.h"
#include "log/log.h"
#include "player/install.h"
#include "presentation/install.h"
#include "scene/scene_manager.h"
#include "store/preference_store.h"

namespace {

// Builds the scene as JSON text for loadFromText, spacing the enemies evenly on a circle of radius
// 14 about the origin. With 32 of them, neighbours stand about 2.7 apart. With 0 the loop never
// runs, so the division by `enemies` is never reached.
std::string fightScene(int enemies) {
  // The huge health, level time and points target keep the fight from ending while it is being
  // timed; BM_FightFrame reports an error if the time scale changes.
  std::string s = R"({"objects": [
    {"name": "GameManager", "components": [{"type": "GameManager", "robotPlayer": "/Robot", "spawnPoints": "/Spawns",
                                            "Levels": "/Levels", "playerPosition": "/Spawns", "playerHealth": 1e9}]},
    {"name": "Levels", "children": [{"name": "L", "active": false, "components": [{"type": "LevelStats", "time": 1e6,
                                                                                  "pointsToWin": 1000000}]}]},
    {"name": "UIManager", "components": [{"type": "UIManager"}]},
    {"name": "Spawns", "children": [{"name": "P0", "position": [0, 0, 60]}, {"name": "P1", "position": [60, 0, 0]}]},
    {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [400, 1, 400]}]},
    {"template": "templates/robot_player.json", "name": "Robot"})";
  for (int i = 0; i < enemies; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(enemies);
    // Doubled braces are literal JSON braces to fmt, single ones take arguments. The yaw is the
    // angle in degrees plus a half turn, so each enemy faces the centre: for i = 1 of 4, a is
    // 1.5708, the position (14, 0, 0) and the yaw 270.
    s += fmt::format(R"(, {{"template": "templates/enemy_robot.json", "name": "E{}", "position": [{:.2f}, 0, {:.2f}],
                            "rotation": [0, {:.1f}, 0]}})",
                     i, 14 * std::sin(a), 14 * std::cos(a), 180 + a * 57.29578f);
  }
  return s + "]}";
}

void BM_FightFrame(benchmark::State& state) {
  engine::log::setStderrLevel(engine::log::Level::error);
  // The enemy count is part of the directory name, so the runs for 1, 8 and 32 enemies don't share
  // stored preferences.
  const auto dir = std::filesystem::temp_directory_path() / fmt::format("ironshift-robot-bench-{}", state.range(0));
  std::filesystem::create_directories(dir);
  {
    engine::World world(engine::WorldOptions{IRONSHIFT_CONTENT_DIR, 1});
    world.setPrefs(engine::PreferenceStore::open(dir));
    ironshift::installEngine(world, ironshift::EngineOptions{.headless = true});
    ironshift::registerGameTypes(world);
    ironshift::installEnemies(world);
    ironshift::installPlayer(world);
    ironshift::installPresentation(world);
    // Loading comes after the registrations and installs because the scene text names component
    // types, which must be known by then.
    world.scenes().loadFromText("fight", fightScene(static_cast<int>(state.range(0))));
    // Past detection and into the shoot and reload cadence.
    for (int i = 0; i < 300; ++i) world.frame(1.0f / 60.0f);
    for (auto _ : state) world.frame(1.0f / 60.0f);
    if (world.time().timeScale != 1) state.SkipWithError("the fight stopped (time scale changed)");
    state.counters["enemies"] = static_cast<double>(state.range(0));
  }
  // The world's block has closed by now, so the world is destroyed before its preference directory
  // is deleted.
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FightFrame)->Arg(1)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
