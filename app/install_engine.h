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

// The preference key of the graphics quality level.
inline constexpr const char* kQualityLevelKey = "QualityLevel";
// Makes the renderer (shadows, resolution, particles, multisampling) follow the quality level
// and keeps the level in the store; restores the stored level.
void followQualityLevel(engine::World& world);

}  // namespace ironshift
