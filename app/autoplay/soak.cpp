/*
 * Plays the modes one after another in a single world and prints memory figures along the way, so
 * that growth over long play shows. run gives every stint an equal share of the game time; within
 * a stint, startLevel writes the level into the preferences and loads the scene, and
 * playLoadedLevel plays it to an end. Samples fall between levels, not during them. Levels lost or
 * unfinished are counted but do not change the exit status.
 */
#include "app/autoplay/soak.h"

#include <malloc.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <optional>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "app/autoplay/autoplay.h"
#include "app/install_engine.h"
#include "app/install_game.h"
#include "app/ironshift/option_checks.h"
#include "core/stop_signal.h"
#include "core/world.h"
#include "log/log.h"
#include "progress/progress_keys.h"
#include "scenario/fresh_data_dir.h"
#include "scenario/headless_run.h"
#include "scenario/interpreter.h"
#include "scene/scene_manager.h"
#include "store/preference_store.h"

// Live heap bytes as the sanitizer's allocator counts them, when it is linked in.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes() __attribute__((weak));

namespace ironshift {
namespace {

namespace scenario = engine::scenario;

struct Options {
  double seconds = 3600;     // of game time, shared out evenly among the modes
  double sampleEvery = 300;  // seconds of game time between memory samples
  double levelLimit = 600;   // a level not over after this much game time is given up
  std::uint64_t seed = 1;
};

struct Memory {
  double residentMb = 0;
  double heapMb = 0;  // live allocations
};

// The second field of statm is the resident size in pages: 25600 pages of 4096 bytes make 100 MB.
// If the file cannot be read, residentMb stays 0.
Memory sampleMemory() {
  Memory m;
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  if (statm >> pages >> resident) m.residentMb = static_cast<double>(resident) * sysconf(_SC_PAGESIZE) / 1048576.0;
  // The sanitizer function is a weak symbol, null when that allocator is not linked in, so its
  // address is tested before the call. Otherwise glibc's count of bytes in use is taken.
  const std::size_t heap =
      __sanitizer_get_current_allocated_bytes ? __sanitizer_get_current_allocated_bytes() : mallinfo2().uordblks;
  m.heapMb = static_cast<double>(heap) / 1048576.0;
  return m;
}

// One stretch of play: a mode, and for custom the form the robot takes.
struct Stint {
  const char* name;
  int mode;
  int custom;  // -1: the mode has none
};

// run divides the time by the size of this table, so adding a stint shortens all the others.
constexpr std::array<Stint, 6> kStints = {{
    {"classic", kClassic, -1},
    {"mech robot", kMechRobot, -1},
    {"custom dragon", kCustom, 0},
    {"custom car", kCustom, 1},
    {"custom lion", kCustom, 2},
    {"free mode", kFreeMode, -1},
}};

struct Tally {
  int won = 0, lost = 0, unfinished = 0;
  double gameSeconds = 0;
};

// Loads the game scene for `level` of the stint and runs frames until it has switched in.
void startLevel(engine::World& world, const Stint& s, int level) {
  auto& prefs = world.prefs();
  // These keys are what the game scene starts from, so they are set before the load. The level is
  // an index from 0 here, unlike autoplay's --level, and a mode without a level key skips it.
  prefs.setInt(keys::kMode, s.mode);
  if (s.custom >= 0) prefs.setInt(keys::kCustom, s.custom);
  if (auto key = currentLevelKey(s.mode)) prefs.setInt(*key, level);
  world.scenes().load("GamePlay");
  for (int n = 0; world.scenes().switchPending(); ++n) {
    if (n == 600) throw engine::Error("the game scene did not switch in within 600 frames");
    world.frame(scenario::kHeadlessFrameTime);
    engine::throwIfStopped();
  }
}

int run(const Options& o) {
  // Declared before the world so that the folder outlives the store kept in it.
  scenario::FreshDataDir dataDir;
  engine::log::setStderrLevel(engine::log::Level::error);
  engine::log::openFile(dataDir.path());
  engine::World world(engine::WorldOptions{IRONSHIFT_CONTENT_DIR, o.seed});
  world.setPrefs(engine::PreferenceStore::open(dataDir.path()));
  world.scenes().readBuildOrder();
  installEngine(world, EngineOptions{.headless = true});
  installGame(world);

  // The default 3600 s over six stints gives each 600 s.
  const double perStint = o.seconds / kStints.size();
  const long levelFrames = static_cast<long>(o.levelLimit / scenario::kHeadlessFrameTime);
  double nextSample = 0;
  const auto sample = [&](const char* where) {
    const Memory m = sampleMemory();
    std::cout << fmt::format("{:8.0f} s  {:<14} resident {:7.1f} MB  heap {:7.1f} MB\n", world.time().time, where,
                             m.residentMb, m.heapMb)
              << std::flush;
  };
  sample("start");
  for (const Stint& s : kStints) {
    Tally t;
    // The time is checked only between levels, so a stint runs over its share by the rest of its
    // last level rather than cutting it short. After the last level index it begins again at 0,
    // and each new stint starts from 0 too.
    for (int level = 0; t.gameSeconds < perStint; level = (level + 1) % (kLastLevelIndex + 1)) {
      startLevel(world, s, level);
      // Read after the scene has switched in, so loading frames do not use up the stint's share.
      const double before = world.time().time;
      const PlayOutcome out = playLoadedLevel(world, levelFrames);
      t.gameSeconds += world.time().time - before;
      if (out.result == PlayOutcome::Result::Won) ++t.won;
      else if (out.result == PlayOutcome::Result::Lost) ++t.lost;
      else ++t.unfinished;
      // The dialog froze the game; the next level starts it again, as its buttons would.
      world.time().timeScale = 1;
      // The mark moves one step per sample. If the first level ends at 650 s with samples every
      // 300, it moves from 0 to 300, and the next two level ends sample as well while it catches
      // up.
      if (world.time().time >= nextSample) {
        nextSample += o.sampleEvery;
        sample(s.name);
      }
    }
    std::cout << fmt::format("{}: {} won, {} lost, {} unfinished in {:.0f} s of game time\n", s.name, t.won, t.lost,
                             t.unfinished, t.gameSeconds);
  }
  // Leaves the game scene before the last sample, so that "end" can be compared with "start"
  // without a level loaded. Unlike startLevel, this wait does not throw when its 600 frames are
  // used up; the sample is printed regardless.
  world.scenes().load("Boot");
  for (int n = 0; world.scenes().switchPending() && n < 600; ++n) world.frame(scenario::kHeadlessFrameTime);
  sample("end");
  // This total is the world clock, loading frames included, so it can exceed the sum of the
  // stints.
  std::cout << fmt::format("soak: {:.0f} s of game time in {} frames\n", world.time().time, world.time().frameCount);
  return 0;
}

}  // namespace

int soakMain(int argc, char** argv) {
  // First of all, so that SDL, started later, leaves them in place.
  engine::installStopSignalHandlers();
  CLI::App app{"Plays every mode with the automated player in one process and samples memory.", "ironshift-soak"};
  Options o;
  app.add_option("--seconds", o.seconds, "Seconds of game time in all, shared among the modes")
      ->check(CLI::PositiveNumber & kSeconds)
      ->capture_default_str();
  app.add_option("--sample-every", o.sampleEvery, "Seconds of game time between memory samples")
      ->check(CLI::PositiveNumber & kSeconds)
      ->capture_default_str();
  app.add_option("--level-limit", o.levelLimit, "Give a level up after this many seconds of game time")
      ->check(CLI::PositiveNumber & kSeconds)
      ->capture_default_str();
  app.add_option("--seed", o.seed, "Seed of the game's random generator")
      ->check(wholeNumber<std::uint64_t>())
      ->capture_default_str();
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help ends with 0; a command line that does not parse ends with kScriptError.
    return app.exit(e) == 0 ? 0 : scenario::kScriptError;
  }
  try {
    return run(o);
  } catch (const engine::Stopped& e) {
    std::cerr << "ironshift-soak: " << e.what() << "\n";
    return e.exitStatus();
  } catch (const std::exception& e) {
    std::cerr << "ironshift-soak: " << e.what() << "\n";
    return scenario::kScriptError;
  }
}

}  // namespace ironshift
