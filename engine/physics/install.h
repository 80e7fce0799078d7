#pragma once
// The physics concern's entry point.

namespace engine {

class World;

// Registers the physics component types and adds the physics subsystem. Throws Error when
// Bullet's build does not match the one the engine was compiled for.
void installPhysics(World& world);

}  // namespace engine
