#pragma once
// The whole of the game's executable behind main(): options, data directory, log, preference
// store, engine and game install, then either a scenario script or the main loop. The test host
// shares it, adding its own component types.

#include <functional>
#include <string>

namespace engine {
class World;
namespace scenario {
class Extensions;
}
}  // namespace engine

namespace ironshift {

struct GameHooks {
  std::string programName = "ironshift";
  // Registers extra component types after the engine's and the game's (the test host's).
  std::function<void(engine::World&)> installExtra;
  // Printed under the options in --help (options the caller takes out before gameMain sees them).
  std::string helpFooter;
};

// Runs the game as the command line asks; returns the process exit status (0 fine, 1 a failed
// scenario expectation, 2 a bad option, script or game error).
int gameMain(int argc, char** argv, const GameHooks& hooks = {});

// Runs a scenario script on `world`, prints its verdict (passes to stdout, failures with
// file:line to stderr) and returns its exit status.
int runScenarioFile(engine::World& world, const engine::scenario::Extensions& words, const std::string& file);

}  // namespace ironshift
