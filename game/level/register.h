#pragma once
// Registers the component types of level play with a world's type registry.

namespace engine {
class World;
}

namespace ironshift {

void registerProgressTypes(engine::World& world);
void registerLevelTypes(engine::World& world);

}  // namespace ironshift
