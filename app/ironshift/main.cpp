#include <iostream>
#include <vector>

#include "app/ironshift/game_main.h"
#include "core/world.h"
#include "level/start_options.h"

int main(int argc, char** argv) {
  // Level start from the command line (--mode M --custom C --level L), past the menus:
  // the options become the preferences the front end would write, and the run starts in
  // "GamePlay".
  auto start = ironshift::takeLevelStartOptions(argc, argv);
  if (!start.error.empty()) {
    std::cerr << "ironshift: " << start.error << "\n";
    return 2;
  }
  std::vector<char*> args;
  for (auto& a : start.rest) args.push_back(a.data());
  args.push_back(nullptr);
  ironshift::GameHooks hooks;
  hooks.helpFooter = ironshift::kLevelStartHelp;
  if (start.start.any())
    hooks.installExtra = [level = start.start](engine::World& world) { ironshift::writeLevelStart(world.prefs(), level); };
  return ironshift::gameMain(static_cast<int>(args.size()) - 1, args.data(), hooks);
}
