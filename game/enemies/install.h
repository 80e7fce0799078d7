#pragma once
// Registers the enemies' component types: robots, gunners, turrets, bullets, contact damage.

namespace engine {
class World;
}

namespace ironshift {

void installEnemies(engine::World& world);

}  // namespace ironshift
