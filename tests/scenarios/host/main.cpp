// The game's executable with the scenario tests' own component types added.

#include "app/ironshift/game_main.h"
#include "test_types.h"

int main(int argc, char** argv) {
  ironshift::GameHooks hooks;
  hooks.programName = "ironshift_testhost";
  hooks.installExtra = ironshift::testhost::installTestTypes;
  return ironshift::gameMain(argc, argv, hooks);
}
