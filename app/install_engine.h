#pragma once
// Installs every engine concern into a world: component types, asset loaders, subsystems.

namespace engine {
class World;
}

namespace ironshift {

struct EngineOptions {
  bool headless = true;  // no window, no sound device
};

void installEngine(engine::World& world, const EngineOptions& options);

}  // namespace ironshift
