// The CPU cost of the effects in a busy fight: classic level 7 headless, its first wave out,
// while shots fly (20 a second from around the robot and over it, so play goes on the same;
// each with its muzzle flash and tracer, the robot's own leaving sparks where they land), an
// enemy is hit four times a second (its flash and floating number) and something blows up
// twice a second (fire, smoke, debris, embers). "with effects" is the game as it plays;
// "without" fires the same shots and blasts with their particles, trails and hit flashes
// switched off. Each frame is the game's frame plus the renderer's plan of it (what the
// window would draw; the GPU is not measured). Run the release build:
//   cmake --preset release && cmake --build build/release --target fx_bench
//   build/release/bin/fx_bench --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true

#include <filesystem>
#include <random>
#include <string>

#include <benchmark/benchmark.h>
#include <glm/gtc/quaternion.hpp>

#include "app/install_engine.h"
#include "app/install_game.h"
#include "core/world.h"
#include "enemies/enemy_robot.h"
#include "level/timer_ui.h"
#include "log/log.h"
#include "presentation/hit_flash.h"
#include "render/particle_emitter.h"
#include "render/render_system.h"
#include "render/trail_renderer.h"
#include "scene/object.h"
#include "scene/scene_manager.h"
#include "scene/template.h"
#include "scene/transform.h"
#include "store/preference_store.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Fight {
  std::filesystem::path data;
  engine::World world{engine::WorldOptions{IRONSHIFT_CONTENT_DIR, 1}};
  bool effects;
  std::shared_ptr<engine::Template> enemyShot, robotShot, blast;
  int frame = 0;

  explicit Fight(bool withEffects) : effects(withEffects) {
    std::random_device rd;
    data = std::filesystem::temp_directory_path() / ("ironshift-fx-bench-" + std::to_string(rd()));
    engine::log::setStderrLevel(engine::log::Level::error);
    world.setPrefs(engine::PreferenceStore::open(data));
    world.scenes().readBuildOrder();
    ironshift::installEngine(world, ironshift::EngineOptions{.headless = true});
    ironshift::installGame(world);
    world.prefs().setInt("CurrentLevel", 6);
    world.scenes().load("GamePlay");
    while (world.scenes().switchPending()) world.frame(kFrame);
    for (int i = 0; i < 180; ++i) world.frame(kFrame);
    ironshift::TimerUI::instance->myTime = 1e9f;  // the clock must not end the level meanwhile
    enemyShot = world.assets().load<engine::Template>("templates/enemy_gunner_bullet.json");
    robotShot = world.assets().load<engine::Template>("templates/player_bullet.json");
    blast = world.assets().load<engine::Template>("templates/fx_explosion.json");
    if (!effects)
      for (auto* h : world.findComponents<ironshift::HitFlash>()) h->setEnabled(false);
  }
  ~Fight() { std::filesystem::remove_all(data); }

  void strip(engine::Object& o) const {
    if (effects) return;
    for (auto* e : o.getComponentsInChildren<engine::ParticleEmitter>(true)) e->setEnabled(false);
    for (auto* t : o.getComponentsInChildren<engine::TrailRenderer>(true)) t->setEnabled(false);
  }

  void step() {
    const engine::Object* robot = world.find("/Forms/RobotPlayer");
    const glm::vec3 at = robot ? robot->transform().position() : glm::vec3(0);
    ++frame;
    if (frame % 3 == 0) {  // 20 shots a second, from a ring 25 m out, passing 6 m over the robot
      const float a = static_cast<float>(frame) * 0.7f;
      const glm::vec3 from = at + glm::vec3(25 * std::sin(a), 1.5f, 25 * std::cos(a));
      const glm::quat facing = glm::quatLookAtLH(glm::normalize(at + glm::vec3(0, 7.5f, 0) - from), glm::vec3(0, 1, 0));
      strip(world.instantiate(frame % 2 ? *enemyShot : *robotShot, from, facing));
    }
    if (frame % 15 == 0)  // four hits a second on the nearest enemy robot
      if (auto robots = world.findComponents<ironshift::EnemyFireGroundedRobot>(); !robots.empty())
        robots.front()->enemyHealth -= 1;
    if (frame % 30 == 0) {  // a blast twice a second, 15 m off
      const float a = static_cast<float>(frame) * 1.3f;
      strip(world.instantiate(*blast, at + glm::vec3(15 * std::sin(a), 1.5f, 15 * std::cos(a)), glm::quat(1, 0, 0, 0)));
    }
    world.frame(kFrame);
    benchmark::DoNotOptimize(world.system<engine::RenderSystem>()->plan());
  }
};

void BM_FightFrame(benchmark::State& state) {
  Fight fight(state.range(0) != 0);
  for (int i = 0; i < 120; ++i) fight.step();  // reach a steady state of shots and blasts
  std::size_t particles = 0, effects = 0;
  for (auto _ : state) {
    fight.step();
    const auto& plan = fight.world.system<engine::RenderSystem>()->lastPlan();
    effects += plan.effects.size();
    for (const auto& e : plan.effects) particles += e.vertices.size() / 6;
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["effects a frame"] = static_cast<double>(effects) / frames;
  state.counters["quads a frame"] = static_cast<double>(particles) / frames;
  state.SetLabel(state.range(0) ? "with effects" : "without");
}
BENCHMARK(BM_FightFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
