#include "app/ironshift/game_main.h"

#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "app/install_engine.h"
#include "app/install_game.h"
#include "app/ironshift/content_dir.h"
#include "app/ironshift/option_checks.h"
#include "app/ironshift/scenario_words.h"
#include "core/stop_signal.h"
#include "core/world.h"
#include "log/log.h"
#include "scenario/fresh_data_dir.h"
#include "scenario/headless_run.h"
#include "scenario/interpreter.h"
#include "scene/scene_manager.h"
#include "store/data_dir.h"
#include "store/preference_store.h"

#include "services/services.h"
#include "window/console.h"
#include "window/main_loop.h"
#include "window/window_cli.h"
#include "window/window.h"
#include "window/window_options.h"
#include "window/window_prefs.h"

namespace ironshift {
namespace {

namespace fs = std::filesystem;

namespace scenario = engine::scenario;

const std::string kHelpNotes = fmt::format(
    "Level numbers: the game, its --level and ironshift-autoplay --level count levels from 1 (1 to 50 in each\n"
    "mode); the preference store and scenario scripts use the 0-based index (level 1 is index 0).\n"
    "Data: preferences and the logs of the last {} runs (ironshift.log, ironshift.1.log, ...) live in\n"
    "$XDG_DATA_HOME/ironshift, else ~/.local/share/ironshift, unless --data-dir says otherwise.\n"
    "Exit status: 0 fine; 1 a scenario expectation failed; 2 a bad option, a script or game error, or no\n"
    "display for the window (try --headless); 128 + N stopped by signal N (130 SIGINT, 143 SIGTERM).",
    engine::log::kKeptRuns);

struct Options {
  bool headless = false;
  engine::WindowOptions window;
  std::string scenario;
  std::uint64_t seed = 1;
  std::string dataDir;
  std::string content;  // empty when this executable has no default (see content_dir.h)
  std::string scene;
  std::int64_t frames = 0;
  double seconds = 0;
  bool hasFrames = false;
  bool hasSeconds = false;
};

// Builds the start scene; it switches in at the end of the next frame.
void loadStartScene(engine::World& world, const Options& o) {
  if (!o.scene.empty()) {
    world.scenes().load(o.scene);
  } else {
    if (world.scenes().buildOrder().empty()) throw engine::Error("scenes/build.json lists no scene to start with");
    world.scenes().load(0);
  }
}

// Loads the start scene and runs frames until it has switched in.
void switchToStartScene(engine::World& world, const Options& o) {
  loadStartScene(world, o);
  for (int n = 0; world.scenes().switchPending(); ++n) {
    if (n == 600) throw engine::Error("the start scene did not switch in within 600 frames");
    world.frame(scenario::kHeadlessFrameTime);
    engine::throwIfStopped();
  }
}

// Whether the game asked to quit (its exit dialog).
bool gameQuit(engine::World& world) {
  auto* services = world.system<engine::Services>();
  return services && services->quitRequested();
}

int run(const Options& o, const CLI::App& cli, const GameHooks& hooks) {
  if (o.content.empty())
    throw engine::Error(fmt::format("no content folder: {} is neither installed (PREFIX/bin with PREFIX/share/ironshift) "
                                    "nor in its build tree; give --content DIR",
                                    runningExecutable().string()));
  const bool scripted = !o.scenario.empty();
  // Scripts always run headless: their frames are a fixed 1/60 s.
  const bool headless = o.headless || scripted;
  // Before anything else starts (sound, the log), so a missing display is the one line said.
  if (!headless)
    if (const std::string problem = engine::Window::displayProblem(); !problem.empty()) {
      std::cerr << hooks.programName << ": " << problem << "\n";
      return engine::kNoWindowStatus;
    }
  // A scenario starts from a fresh install unless told which data to use. Declared before the
  // world so the world (and its store) is gone before the directory is removed.
  std::optional<scenario::FreshDataDir> fresh;
  fs::path dataDir;
  if (!o.dataDir.empty()) {
    dataDir = o.dataDir;
  } else if (scripted) {
    fresh.emplace();
    dataDir = fresh->path();
  } else {
    dataDir = engine::defaultDataDirectory();
  }
  // A scripted run prints a verdict; the log's chatter stays in its file.
  if (scripted) engine::log::setStderrLevel(engine::log::Level::warning);
  // A data folder the game cannot write: it still plays, saving nothing, and says so once.
  const std::string problem = engine::dataDirectoryProblem(dataDir);
  std::string notice;
  if (problem.empty()) {
    engine::log::openFile(dataDir);
  } else {
    notice = fmt::format("Progress will not be saved: {} cannot be written ({}).", dataDir.string(), problem);
    engine::log::warning(notice);
  }

  engine::World world(engine::WorldOptions{o.content, o.seed});
  world.setPrefs(problem.empty() ? engine::PreferenceStore::open(dataDir) : engine::PreferenceStore::inMemory(dataDir));
  world.scenes().readBuildOrder();
  installEngine(world, EngineOptions{.headless = headless});
  installGame(world);
  if (hooks.installExtra) hooks.installExtra(world);
  scenario::Extensions ext;
  addScenarioWords(ext);

  if (scripted) {
    if (!o.scene.empty()) switchToStartScene(world, o);
    return runScenarioFile(world, ext, o.scenario);
  }

  if (!headless) {
    engine::WindowOptions window = o.window;
    engine::rememberWindowChoices(cli, world.prefs(), window);
    window.notice = notice;
    loadStartScene(world, o);
    // The developer overlay's console speaks the scenario language too.
    return engine::runWindowed(world, window, engine::scenarioConsole(world, ext));
  }
  switchToStartScene(world, o);
  scenario::RunLength length;
  if (o.hasFrames) length.frames = o.frames;
  if (o.hasSeconds) length.seconds = o.seconds;
  scenario::runHeadless(world, length, [&world] { return engine::stopSignal() != 0 || gameQuit(world); });
  engine::throwIfStopped();
  return 0;
}

}  // namespace

int runScenarioFile(engine::World& world, const scenario::Extensions& words, const std::string& file) {
  scenario::Interpreter interpreter(world, words);
  scenario::Outcome out = interpreter.runFile(file);
  if (out.exitCode == scenario::kPassed)
    std::cout << fmt::format("{}: passed ({} expectation(s) held, {} frame(s))\n", file, out.expectationsHeld,
                             out.frames);
  else
    std::cerr << out.message << "\n";
  return out.exitCode;
}

int gameMain(int argc, char** argv, const GameHooks& hooks) {
  // First of all, so that SDL, started later, leaves them in place.
  engine::installStopSignalHandlers();
  CLI::App app{"Ironshift: a giant robot fights its way through numbered levels.", hooks.programName};
  app.footer(hooks.helpFooter + (hooks.helpFooter.empty() ? "" : "\n\n") + kHelpNotes);
  Options o;
  if (auto dir = defaultContentDir(runningExecutable())) o.content = dir->string();
  auto* headlessOpt = app.add_flag("--headless", o.headless, "No window and no sound device; frames of 1/60 s");
  auto* scenarioOpt = app.add_option("--scenario", o.scenario, "Run a scenario script and exit with its verdict")
                          ->check(CLI::ExistingFile);
  app.add_option("--seed", o.seed, "Seed of the game's random generator")
      ->check(wholeNumber<std::uint64_t>())
      ->capture_default_str();
  app.add_option("--data-dir", o.dataDir,
                 "Where preferences and the log live (default: the user's data directory; a fresh temporary "
                 "one with --scenario)")
      ->check(kNotEmpty);
  app.add_option("--content", o.content, "The content folder to read scenes and assets from")
      ->check(CLI::ExistingDirectory)
      ->capture_default_str();
  app.add_option("--scene", o.scene, "Start scene by name (default: build index 0)")->check(kNotEmpty);
  auto* framesOpt = app.add_option("--frames", o.frames, "Run this many frames, then exit")
                        ->check(wholeNumber<std::int64_t>());
  auto* secondsOpt = app.add_option("--seconds", o.seconds, "Run this many seconds of real time, then exit")
                         ->check(kSeconds);
  framesOpt->excludes(secondsOpt);
  scenarioOpt->excludes(framesOpt)->excludes(secondsOpt);
  // A windowed run lasts until the window closes; a length is for headless runs.
  framesOpt->needs(headlessOpt);
  secondsOpt->needs(headlessOpt);
  engine::addWindowFlags(app, o.window);
  app.set_version_flag("--version", std::string("ironshift ") + IRONSHIFT_VERSION);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help and version are successes; every other parse error is a bad command line.
    return app.exit(e) == 0 ? 0 : scenario::kScriptError;
  }
  o.hasFrames = framesOpt->count() > 0;
  o.hasSeconds = secondsOpt->count() > 0;

  try {
    const int status = run(o, app, hooks);
    // A scenario's verdict has said why it stopped; other runs say it here.
    if (const int s = engine::stopSignal(); s && o.scenario.empty()) throw engine::Stopped(s);
    return status;
  } catch (const engine::Stopped& e) {
    std::cerr << hooks.programName << ": " << e.what() << "\n";
    return e.exitStatus();
  } catch (const std::exception& e) {
    std::cerr << hooks.programName << ": " << e.what() << "\n";
    return scenario::kScriptError;
  }
}

}  // namespace ironshift
