/*
 * Plays one level, or a scenario script, without a window and turns the ending into an exit
 * status. autoplayMain reads the command line into Options, and run builds a world from them: log
 * and preferences first, then the engine and game types. The level choice reaches the game scene
 * through the preference store, so it is written before that scene loads. playLoadedLevel then
 * adds an AutoPilot and steps fixed frames until a dialog shows or the frames run out; the soak
 * calls it as well.
 */
#include "app/autoplay/autoplay.h"

#include <charconv>
#include <filesystem>
#include <iostream>
#include <optional>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "app/autoplay/robot_words.h"
#include "app/install_engine.h"
#include "app/install_game.h"
#include "app/ironshift/game_main.h"
#include "app/ironshift/option_checks.h"
#include "app/ironshift/scenario_words.h"
#include "core/stop_signal.h"
#include "core/world.h"
#include "level/game_manager.h"
#include "level/start_options.h"
#include "level/ui_manager.h"
#include "log/log.h"
#include "navigation/navigation_world.h"
#include "player/auto_pilot.h"
#include "progress/progress_keys.h"
#include "scenario/fresh_data_dir.h"
#include "scenario/headless_run.h"
#include "scenario/interpreter.h"
#include "scene/object.h"
#include "scene/scene_manager.h"
#include "scene/transform.h"
#include "store/preference_store.h"

namespace ironshift {

namespace {

namespace fs = std::filesystem;
namespace scenario = engine::scenario;

constexpr const char* kGameScene = "GamePlay";

// An empty dataDir, scenario or bakeCuts means the option was not given, and run branches on that.
struct Options {
  int level = 0;  // 1-based, as the level buttons number them; 0: none given
  int mode = 0;
  int vehicle = 0;
  int custom = 0;
  std::string visit;
  std::uint64_t seed = 1;
  double limit = 600;
  std::string content = IRONSHIFT_CONTENT_DIR;
  std::string dataDir;
  std::string scenario;
  bool headless = true;
  bool trace = false;
  bool idle = false;
  std::string bakeCuts;  // a folder to add the tiles rebuilt for obstacles to
};

const char* modeName(int mode) {
  switch (mode) {
    case 0: return "classic";
    case 1: return "mech robot";
    case 2: return "custom";
    case 3: return "free mode";
    default: return "unknown mode";
  }
}

const char* formName(int custom) {
  switch (custom) {
    case 0: return "dragon";
    case 1: return "car";
    case 2: return "lion";
    default: return "unknown form";
  }
}

// The same numbers the game's --level takes.
CLI::Validator levelNumber() {
  // CLI11 takes an empty string from the check as acceptance and any other text as the error to
  // print.
  return CLI::Validator(
      [](const std::string& text) -> std::string {
        int value = 0;
        const char* end = text.data() + text.size();
        const auto [at, ec] = std::from_chars(text.data(), end, value);
        // from_chars stops at the first character it cannot use, so "7x" leaves at short of end
        // and is refused. "+7" and " 7" fail outright, and "0" parses but is out of range.
        if (ec != std::errc() || at != end || value < 1 || value > kLastLevelIndex + 1)
          return fmt::format("must be a whole number from 1 to {}, not {}", kLastLevelIndex + 1, text);
        return {};
      },
      "1-50");
}

// The handle is tested before it is followed, so a dialog that does not exist counts as not shown.
bool shown(const engine::Handle<engine::Object>& o) { return o && o->activeInHierarchy(); }

int run(const Options& o) {
  // Filled only when no --data-dir is given. It is declared ahead of the world so that it is
  // destroyed after it: the preference store must be gone before the temporary folder is.
  std::optional<scenario::FreshDataDir> fresh;
  fs::path dataDir;
  if (!o.dataDir.empty()) {
    dataDir = o.dataDir;
  } else {
    fresh.emplace();
    dataDir = fresh->path();
  }
  engine::log::setStderrLevel(engine::log::Level::warning);
  engine::log::openFile(dataDir);

  engine::World world(engine::WorldOptions{o.content, o.seed});
  // The store has to be set before installEngine, which asks it for the data folder and for the
  // saved quality level.
  world.setPrefs(engine::PreferenceStore::open(dataDir));
  world.scenes().readBuildOrder();
  installEngine(world, EngineOptions{.headless = true});
  installGame(world);
  auto* nav = world.system<engine::NavigationWorld>();
  // Asked for before any scene loads, because the tiles are only written out after play, by
  // saveRebuiltTiles below.
  if (!o.bakeCuts.empty() && nav) nav->keepRebuiltTiles();

  // A script sets up its own scenes, so this path returns before any level is chosen, with the
  // script's exit code as the result.
  if (!o.scenario.empty()) {
    scenario::Extensions ext;
    addScenarioWords(ext);
    addRobotScenarioWords(ext);
    return runScenarioFile(world, ext, o.scenario);
  }

  auto& prefs = world.prefs();
  LevelStart start{.mode = o.mode, .custom = o.custom};
  // The level goes in as typed, counted from 1. Without --level, which only free mode allows here,
  // LevelStart keeps its own default.
  if (o.level > 0) start.level = o.level;
  writeLevelStart(prefs, start);
  prefs.setInt(keys::kVehicleIndex, o.vehicle);
  world.scenes().load(kGameScene);
  // load only queues the scene; running frames is what switches it in. The count is tested before
  // each frame, so exactly 600 frames, about 10 s of game time, may pass before this gives up.
  for (int n = 0; world.scenes().switchPending(); ++n) {
    if (n == 600) throw engine::Error("the game scene did not switch in within 600 frames");
    world.frame(scenario::kHeadlessFrameTime);
    engine::throwIfStopped();
  }
  // The limit is game time, not wall-clock time: the default 600 s at 1/60 s a frame comes to
  // about 36000 frames, played as fast as the machine can.
  const long frames = static_cast<long>(o.limit / scenario::kHeadlessFrameTime);
  PlayOutcome out = playLoadedLevel(world, frames, o.trace, o.visit, o.idle);
  // Runs whatever the level's result was. A failure here throws, so the command ends with the
  // error status and no result line, even after a win.
  if (!o.bakeCuts.empty()) {
    const std::string err = nav ? nav->saveRebuiltTiles(o.bakeCuts) : "the game has no navigation";
    if (!err.empty()) throw engine::Error(fmt::format("--bake-cuts: {}", err));
  }
  const std::string form = o.mode == 2 ? fmt::format(" ({})", formName(o.custom)) : std::string();
  // levelNo counts from 0, so --level 7 is reported as "level 7 (index 6)". Without a GameManager
  // the index falls back to 0.
  const int index = GameManager::instance ? GameManager::instance->levelNo : 0;
  std::cout << fmt::format("level {} (index {}), {}{}: {}\n", index + 1, index, modeName(o.mode), form, out.summary);
  return out.result == PlayOutcome::Result::Won ? 0 : 1;
}

}  // namespace

// The caller must have finished the scene switch first, as run and the soak's startLevel do. Each
// call creates a pilot of its own, so it is meant to be called once per loaded level.
PlayOutcome playLoadedLevel(engine::World& world, long maxFrames, bool trace, const std::string& visitForm, bool idle) {
  auto& pilot = world.createObject("AutoPilot").addComponent<AutoPilot>();
  pilot.visitForm = visitForm;
  // The component is switched off rather than left out, so the trace below can still read its
  // fields; lastAction is filled in by hand because a disabled pilot is not there to set it.
  if (idle) {
    pilot.setEnabled(false);
    pilot.lastAction = "stand idle";
  }
  PlayOutcome out;
  double nextTrace = 0;
  for (long n = 0; n < maxFrames; ++n) {
    world.frame(scenario::kHeadlessFrameTime);
    engine::throwIfStopped();
    UIManager* ui = UIManager::instance.get();
    // Frames without a UIManager still count towards maxFrames, so a scene that never gets one
    // ends as unfinished instead of looping for ever.
    if (!ui) continue;
    if (trace && world.time().time >= nextTrace) {
      // Stepping by a whole second, rather than from the current time, keeps the lines on a
      // one-second grid: one on the first frame, the next once the clock reaches 1, then 2.
      nextTrace += 1;
      GameManager* gm = GameManager::instance.get();
      engine::Object* robot = gm ? gm->activePlayer.get() : nullptr;
      const glm::vec3 at = robot ? robot->transform().position() : glm::vec3(0);
      std::cout << fmt::format("{:6.1f} s  {:<15} {:<18} at ({:.0f}, {:.0f})  health {:.1f}  points {}\n",
                               world.time().time, pilot.lastAction, pilot.lastTarget, at.x, at.z,
                               gm ? gm->playerHealth : 0.0f, ui->currentPoints)
                << std::flush;  // a watcher (or a pipe) sees each second as it is played
    }
    // The win is tested first, so it takes precedence should both dialogs be up after the same
    // frame.
    if (shown(ui->WinDialouge)) {
      out.result = PlayOutcome::Result::Won;
      break;
    }
    if (shown(ui->LoseDialouge)) {
      out.result = PlayOutcome::Result::Lost;
      break;
    }
  }
  // This is the world clock's reading, not the length of this call. A world that plays several
  // levels has to take the difference itself, as the soak does.
  out.gameSeconds = world.time().time;
  // The managers are looked up again because either may be absent by now; the figures then keep
  // their zero defaults.
  if (UIManager* ui = UIManager::instance.get()) {
    out.points = ui->currentPoints;
    out.kills = ui->kills;
  }
  if (GameManager* gm = GameManager::instance.get()) {
    out.health = gm->playerHealth;
    // The lose dialog alone does not tell the cause: with gameOver set the loss counts as a death,
    // otherwise the summary says that time ran out.
    out.killed = out.result == PlayOutcome::Result::Lost && gm->gameOver;
  }
  const char* word = out.result == PlayOutcome::Result::Won    ? "won"
                     : out.result == PlayOutcome::Result::Lost ? (out.killed ? "lost (killed)" : "lost (time ran out)")
                                                               : "unfinished";
  out.summary = fmt::format("{} after {:.1f} s of game time, {} points, {} kills, health {:.1f}", word,
                            out.gameSeconds, out.points, out.kills, out.health);
  return out;
}

int autoplayMain(int argc, char** argv) {
  // First of all, so that SDL, started later, leaves them in place.
  engine::installStopSignalHandlers();
  CLI::App app{"Plays a level with the robot by itself, headless, and prints how it ended.", "ironshift-autoplay"};
  Options o;
  auto* level = app.add_option("--level", o.level, "Level number to play, 1 to 50, as the level buttons show it")
                    ->check(levelNumber());
  app.add_option("--mode", o.mode, "Game mode: 0 classic, 1 mech robot, 2 custom, 3 free mode")
      ->check(CLI::Range(0, 3))
      ->capture_default_str();
  app.add_option("--custom", o.custom, "The custom mode's form: 0 dragon, 1 car, 2 lion")
      ->check(CLI::Range(0, 2))
      ->capture_default_str();
  app.add_option("--visit", o.visit, "A form the robot changes into once it can, and back: car")
      ->check(CLI::IsMember({"car"}));
  app.add_option("--vehicle", o.vehicle, "Robot colour set, 0 to 2")->check(CLI::Range(0, 2))->capture_default_str();
  app.add_option("--seed", o.seed, "Seed of the game's random generator")
      ->check(wholeNumber<std::uint64_t>())
      ->capture_default_str();
  app.add_option("--limit", o.limit, "Give up after this many seconds of play")
      ->check(CLI::PositiveNumber & kSeconds)
      ->capture_default_str();
  app.add_option("--content", o.content, "The content folder")->check(CLI::ExistingDirectory)->capture_default_str();
  app.add_option("--data-dir", o.dataDir, "Where preferences and the log live (default: a fresh temporary one)")
      ->check(kNotEmpty);
  auto* script = app.add_option("--scenario", o.scenario, "Run a scenario script with the robot's words")
                     ->check(CLI::ExistingFile);
  app.add_flag("--idle", o.idle, "Stand at the spawn and touch nothing, to measure what the level does to an idle player");
  app.add_option("--bake-cuts", o.bakeCuts,
                 "Add the navigation tiles rebuilt for the level's obstacles to the cut tiles in this folder "
                 "(content/navigation bakes them for the next start)");
  app.add_flag("--trace", o.trace, "Print what the automated player does, once a second of game time");
  app.add_flag("--headless", o.headless, "Accepted for symmetry with the game: this command never opens a window");
  // The exclusion works both ways: a script chooses its own level, so naming both is a command
  // line error.
  level->excludes(script);
  try {
    app.parse(argc, argv);
    // Free mode has its one open level; the others need theirs named.
    if (o.scenario.empty() && o.level == 0 && o.mode != 3) throw CLI::RequiredError("--level or --scenario");
  } catch (const CLI::ParseError& e) {
    // app.exit prints the message or the help text. It returns 0 for a help request; each of CLI's
    // own error codes is folded into kScriptError.
    return app.exit(e) == 0 ? 0 : scenario::kScriptError;
  }
  try {
    return run(o);
  } catch (const engine::Stopped& e) {
    std::cerr << "ironshift-autoplay: " << e.what() << "\n";
    return e.exitStatus();
  } catch (const std::exception& e) {
    std::cerr << "ironshift-autoplay: " << e.what() << "\n";
    return scenario::kScriptError;
  }
}

}  // namespace ironshift
