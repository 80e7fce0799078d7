#pragma once
// Registers the game's own component types (after the engine's). The one place the game's
// folders plug into the executables.

namespace engine {
class World;
}

namespace ironshift {

void installGame(engine::World& world);

}  // namespace ironshift
