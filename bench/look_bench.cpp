// The frame rate of classic level 7 in a real 1280 x 720 window at the "Low", "Medium" (the
// default) and "High" quality levels. Run it under Xvfb with Mesa's software renderer, as docs/performance.md
// says; the figures are the game's whole frame (play, planning, GL on the CPU, swap).
//   look_bench [--seconds S] [--preset low|medium|high] [--content DIR]
//   (default 10 s of play measured after 3 s of warm-up, every preset, the source tree's content;
//   another content folder compares two versions of the models or the city on one build)
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>

#include "app/install_engine.h"
#include "app/install_game.h"
#include "core/world.h"
#include "log/log.h"
#include "render/gl/gl_renderer.h"
#include "render/render_system.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "scene/scene_manager.h"
#include "store/preference_store.h"
#include "window/main_loop.h"
#include "window/window_options.h"

namespace {

using Clock = std::chrono::steady_clock;

double processCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// Counts the frames drawn between two game times, with the real and CPU time they took.
struct FrameCounter : engine::Component {
  double from = 3, to = 13;
  int frames = -1;
  Clock::time_point start;
  double wall = 0, cpuStart = 0, cpu = 0;
  std::size_t drawCalls = 0, triangles = 0;  // summed over the counted frames

  static void reflect(engine::Reflector<FrameCounter>&) {}

  void onFrame() override {
    const double t = world().time().time;
    if (t < from || wall > 0) return;
    if (frames < 0) {
      frames = 0;
      start = Clock::now();
      cpuStart = processCpuSeconds();
      return;
    }
    ++frames;
    if (auto* render = world().system<engine::RenderSystem>(); render && render->gpu()) {
      drawCalls += render->gpu()->stats().drawCalls;
      triangles += render->gpu()->stats().triangles;
    }
    if (t >= to) {
      wall = std::chrono::duration<double>(Clock::now() - start).count();
      cpu = processCpuSeconds() - cpuStart;
    }
  }
};

struct Figures {
  int frames = 0;
  double wall = 0, cpu = 0;
  std::size_t drawCalls = 0, triangles = 0;
};

Figures measure(int qualityLevel, double seconds, const std::string& content) {
  std::random_device rd;
  const auto data = std::filesystem::temp_directory_path() / ("ironshift-look-bench-" + std::to_string(rd()));
  Figures f;
  {
    engine::log::setStderrLevel(engine::log::Level::error);
    engine::World world(engine::WorldOptions{content, 1});
    world.setPrefs(engine::PreferenceStore::open(data));
    world.prefs().setInt(ironshift::kQualityLevelKey, qualityLevel);
    world.prefs().setInt("mode", 0);
    world.prefs().setInt("CurrentLevel", 6);
    world.scenes().readBuildOrder();
    ironshift::installEngine(world, ironshift::EngineOptions{.headless = false});
    ironshift::installGame(world);
    world.types().add<FrameCounter>("FrameCounter");
    engine::Object& o = world.createObject("FrameCounter");
    world.keepAcrossLoads(o);
    auto& counter = o.addComponent<FrameCounter>();
    counter.to = counter.from + seconds;
    world.scenes().load("GamePlay");
    engine::WindowOptions w;
    w.size = {1280, 720};
    w.vsync = false;
    w.pauseOnFocusLoss = false;
    w.screenshotAfter = counter.to + 0.01;  // ends the run just after the last counted frame
    w.screenshotFile = data / "last.png";
    if (engine::runWindowed(world, w) != 0) std::exit(1);
    f = {counter.frames, counter.wall, counter.cpu, counter.drawCalls, counter.triangles};
  }
  std::filesystem::remove_all(data);
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 10;
  std::string_view only;  // one preset by name, for profiling
  std::string content = IRONSHIFT_CONTENT_DIR;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string_view(argv[i]) == "--seconds") seconds = std::atof(argv[i + 1]);
    if (std::string_view(argv[i]) == "--preset") only = argv[i + 1];
    if (std::string_view(argv[i]) == "--content") content = argv[i + 1];
  }
  struct Preset {
    const char* name;
    int level;  // in the settings' list: 0 "Very Low" … 5 "Ultra"
  };
  std::printf("classic level 7, 1280 x 720, %.0f s of play\n", seconds);
  std::printf("%-7s %8s %12s %16s %12s %12s\n", "preset", "fps", "ms a frame", "CPU ms a frame", "draw calls",
              "triangles");
  int measured = 0;
  for (const Preset p : {Preset{"low", 1}, Preset{"medium", 2}, Preset{"high", 3}}) {
    if (!only.empty() && only != p.name) continue;
    ++measured;
    const Figures f = measure(p.level, seconds, content);
    if (f.frames <= 0 || f.wall <= 0) {
      std::fprintf(stderr, "look_bench: no frames were counted for %s\n", p.name);
      return 1;
    }
    std::printf("%-7s %8.1f %12.1f %16.1f %12zu %12zu\n", p.name, f.frames / f.wall, 1000 * f.wall / f.frames,
                1000 * f.cpu / f.frames, f.drawCalls / static_cast<std::size_t>(f.frames),
                f.triangles / static_cast<std::size_t>(f.frames));
  }
  if (measured == 0) {
    std::fprintf(stderr, "look_bench: no preset is called \"%.*s\" (use low, medium or high)\n", static_cast<int>(only.size()),
                 only.data());
    return 2;
  }
  return 0;
}
