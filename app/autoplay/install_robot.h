#pragma once
// Registers what the robot's side adds (enemies, player components) and, where the game's
// install does not yet, level play. Safe to call after an install that already has them.

namespace engine {
class World;
}

namespace ironshift {

void installRobotSide(engine::World& world);

}  // namespace ironshift
