#pragma once
// Registers the front end's component types: the first screen, the start-up and loading
// screens, the main menu and its selection panels, the alternate menu and the settings.

namespace engine {
class World;
}

namespace ironshift {

void installFrontend(engine::World& world);

}  // namespace ironshift
