#pragma once
// Scenario words for the robot's scripts:
//   scene "tests/.../lab.json"                      load a scene file outside the build order
//   spawn "templates/enemy_robot.json" at X Y Z [facing DEG] [as NAME]
//   autopilot on | off                              the automated player takes the robot

namespace engine::scenario {
class Extensions;
}

namespace ironshift {

void addRobotScenarioWords(engine::scenario::Extensions& ext);

}  // namespace ironshift
