// The game itself with the robot's side installed, for playing the robot in the window (keys,
// mouse, the on-screen controls) before the game's own install lists it.

#include "app/autoplay/install_robot.h"
#include "app/ironshift/game_main.h"

int main(int argc, char** argv) {
  ironshift::GameHooks hooks;
  hooks.programName = "ironshift-robot";
  hooks.installExtra = ironshift::installRobotSide;
  return ironshift::gameMain(argc, argv, hooks);
}
