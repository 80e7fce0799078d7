#pragma once
// The input concern's entry point: the key map (content/input/bindings.json), the on-screen
// controls (TouchJoystick, TouchButton) and the input subsystem. With `openDevices` the
// gamepads are opened too (windowed runs); headless runs take input from scripts only.

namespace engine {

class World;

void installInput(World& world, bool openDevices = false);

}  // namespace engine
