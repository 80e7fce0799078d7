// The cost of animation per frame: robots of 21 parts (body, 2 arms of 4, 2 legs of 4, head,
// 3 extra) with a walk on the base layer and a punch on a power layer weighted in by half,
// an event every half second, and now and then a cross-fade, as in a busy level.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <fmt/format.h>

#include "animation/animation_system.h"
#include "animation/animator.h"
#include "animation/install.h"
#include "core/world.h"
#include "model/install.h"
#include "scene/object.h"

namespace {

using namespace engine;

// Receives the clips' events: the name registered in reflect must match the "function" given in
// clipJson.
struct Feet : Component {
  int steps = 0;
  void Step() { ++steps; }
  static void reflect(Reflector<Feet>& r) { r.op("Step", &Feet::Step); }
};

// Parents come before their children, because Level looks up each part's parent while building the
// robot. The five parts outside the limbs come first, so index 5 is "Body/ArmL".
std::vector<std::string> partPaths() {
  std::vector<std::string> paths = {"Body", "Body/Head", "Body/Extra1", "Body/Extra2", "Body/Extra3"};
  for (const char* limb : {"ArmL", "ArmR", "LegL", "LegR"}) {
    std::string p = std::string("Body/") + limb;
    for (int i = 0; i < 4; ++i) {
      paths.push_back(p);
      // Each joint nests in the one before: "Body/ArmL", "Body/ArmL/J0", "Body/ArmL/J0/J1",
      // "Body/ArmL/J0/J1/J2".
      p += "/J" + std::to_string(i);
    }
  }
  return paths;
}

// Builds a looping one-second clip with a track for each path from firstPart on. Rotation returns
// to zero at the end, so the swing joins up when it loops.
std::string clipJson(const std::vector<std::string>& paths, size_t firstPart, float amplitude, bool withEvent) {
  std::string tracks;
  for (size_t i = firstPart; i < paths.size(); ++i) {
    // Doubled braces are fmt's escape for literal ones; the single pairs take the separating
    // comma, the path and the amplitude.
    tracks += fmt::format(R"({}{{"path": "{}", "rotation": [{{"time": 0, "euler": [0, 0, 0]}}, {{"time": 0.5, "euler": [{}, 10, 0]}},
        {{"time": 1, "euler": [0, 0, 0]}}], "position": [{{"time": 0, "value": [0, 0, 0]}}, {{"time": 1, "value": [0, 0.1, 0]}}]}})",
                          tracks.empty() ? "" : ",", paths[i], amplitude);
  }
  return fmt::format(R"({{"loop": true, "tracks": [{}], "events": [{}]}})", tracks,
                     withEvent ? R"({"time": 0.25, "function": "Step"}, {"time": 0.75, "function": "Step"})" : "");
}

// Writes its own clips and controller to a temporary directory and uses that as the world's
// content root, so the files must exist before the controller is loaded.
struct Level {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("ironshift-anim-bench-" + std::to_string(std::random_device{}()));
  std::unique_ptr<World> world;

  explicit Level(int robots) {
    const auto paths = partPaths();
    auto write = [&](const std::string& rel, const std::string& text) {
      std::filesystem::create_directories((dir / rel).parent_path());
      std::ofstream(dir / rel) << text;
    };
    write("animation/walk.json", clipJson(paths, 0, 30, true));
    write("animation/run.json", clipJson(paths, 0, 50, true));
    // Starting at 5 leaves out the body, head and extras: the punch moves 16 of the 21 parts and
    // fires no events.
    write("animation/punch.json", clipJson(paths, 5, 80, false));
    write("animation/robot.json", R"({"parameters": [{"name": "Run", "type": "bool"}],
      "layers": [{"name": "Base", "states": [
        {"name": "Walk", "clip": "animation/walk.json", "transitions": [{"to": "Run", "duration": 0.3,
          "conditions": [{"parameter": "Run", "mode": "if"}]}]},
        {"name": "Run", "clip": "animation/run.json", "transitions": [{"to": "Walk", "duration": 0.3,
          "conditions": [{"parameter": "Run", "mode": "ifNot"}]}]}]},
        {"name": "Power", "weight": 0.5, "states": [{"name": "Punch", "clip": "animation/punch.json"}]}]})");
    world = std::make_unique<World>(WorldOptions{dir});
    installModel(*world);
    installAnimation(*world);
    world->types().add<Feet>("Feet");
    auto controller = world->assets().load<AnimatorController>("animation/robot.json");
    for (int r = 0; r < robots; ++r) {
      Object& root = world->createObject("Robot" + std::to_string(r));
      for (const auto& p : paths) {
        // "Body/ArmL/J0" splits into parent "Body/ArmL" and name "J0"; "Body" has no slash and
        // goes straight under the root.
        const auto slash = p.rfind('/');
        Object* parent = slash == std::string::npos ? &root : root.find(p.substr(0, slash));
        world->createObject(p.substr(slash == std::string::npos ? 0 : slash + 1), parent);
      }
      // Kept off while components are added, so the Animator already has its controller when the
      // robot turns active.
      root.setActive(false);
      root.addComponent<Feet>();
      root.addComponent<Animator>().controller = controller;
      root.setActive(true);
    }
  }
  ~Level() { std::filesystem::remove_all(dir); }
};

void BM_AnimateRobots(benchmark::State& state) {
  Level level(static_cast<int>(state.range(0)));
  auto& system = *level.world->system<AnimationSystem>();
  auto animators = level.world->findComponents<Animator>();
  int frame = 0;
  // Frame 30 flips robots 1, 11, 21 and so on, frame 60 flips 2, 12, 22. A 0.3 s fade lasts 18
  // frames, so it ends before the next group starts. A lone robot flips only every 300 frames.
  for (auto _ : state) {
    // Every 30 frames a tenth of the robots switch between walking and running.
    if (++frame % 30 == 0)
      for (size_t i = static_cast<size_t>(frame / 30) % 10; i < animators.size(); i += 10)
        animators[i]->setBool("Run", !animators[i]->getBool("Run"));
    // Calls the animation system directly rather than world.frame, which keeps the rest of the
    // frame out of the timing.
    system.animate(1.0f / 60.0f);
  }
  // An item is one robot animated for one frame, so rates compare across the robot counts.
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.counters["parts"] = static_cast<double>(partPaths().size());
}
BENCHMARK(BM_AnimateRobots)->Arg(1)->Arg(30)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
