/*
 * Registers the two on-screen control types, then adds the input system with its key map already
 * loaded, and opens gamepads on it if asked.
 */
#include "input/install.h"

#include <memory>

#include "core/world.h"
#include "input/bindings.h"
#include "input/input_system.h"
#include "input/touch_controls.h"

namespace engine {

void installInput(World& world, bool openDevices) {
  world.types().add<TouchJoystick>("TouchJoystick");
  world.types().add<TouchButton>("TouchButton");
  auto& in = world.addSystem(std::make_unique<InputSystem>(world, InputBindings::load(world.contentDir())));
  if (openDevices) in.openGamepads();
}

}  // namespace engine
