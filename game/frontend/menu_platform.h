#pragma once
// What the menus ask of the engine beyond their own panels: click sounds on the component's
// own source, the time scale, opening an address, quitting and scene loads by name or index.
// Every call tolerates a missing clip, source or service (a test world without them).

#include <string>

#include "level/platform.h"

namespace engine {
class Component;
class World;
}  // namespace engine

namespace ironshift::menu {

// Plays `clip` once on the audio source of the component's own object.
void playClick(engine::Component& c, const ClipRef& clip);
void setTimeScale(engine::World& world, float scale);
// Opens a web address through the engine's opener, which refuses anything but http(s).
void openAddress(engine::World& world, const std::string& url);
void quitGame(engine::World& world);
// Synchronous loads; a scene that cannot be loaded is logged and the current one stays, so a
// broken button never leaves the player on a dead screen.
void loadScene(engine::World& world, const std::string& name);
void loadScene(engine::World& world, int buildIndex);

}  // namespace ironshift::menu
