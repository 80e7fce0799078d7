#pragma once
// The game's own component types, registered into a world on top of the engine's.

namespace engine {
class World;
}

namespace ironshift {

// Registers every game component type (saved progress and level play).
void registerGameTypes(engine::World& world);

}  // namespace ironshift
