#pragma once
// Registers the player side's component types: the robot's powers, locomotion and camera, the
// melee hit components, the camera shake, the control helpers and the automated player.

namespace engine {
class World;
}

namespace ironshift {

void installPlayer(engine::World& world);

}  // namespace ironshift
