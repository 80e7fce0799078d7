/*
 * Carries out the menus' requests by passing them to the world's clock, services and scene
 * manager. Both scene loads go through one template, so a name and a build index fail in the same
 * way.
 */
#include "frontend/menu_platform.h"

#include <exception>

#include "core/world.h"
#include "log/log.h"
#include "scene/component.h"
#include "scene/object.h"
#include "scene/scene_manager.h"
#include "services/services.h"

namespace ironshift::menu {

void playClick(engine::Component& c, const ClipRef& clip) { platform::playOnce(platform::sourceOn(c.object()), clip); }

void setTimeScale(engine::World& world, float scale) { world.time().timeScale = scale; }

void openAddress(engine::World& world, const std::string& url) {
  if (auto* services = world.system<engine::Services>()) services->urls().open(url);
}

void quitGame(engine::World& world) {
  if (auto* services = world.system<engine::Services>()) services->quit();
}

namespace {
template <typename Which>
void loadOrLog(engine::World& world, const Which& which) {
  // Only exceptions derived from std::exception stop here; anything else thrown by the load passes
  // on to the caller.
  try {
    world.scenes().load(which);
  } catch (const std::exception& e) {
    engine::log::error("loading a scene failed: {}", e.what());
  }
}
}  // namespace

void loadScene(engine::World& world, const std::string& name) { loadOrLog(world, name); }
void loadScene(engine::World& world, int buildIndex) { loadOrLog(world, buildIndex); }

}  // namespace ironshift::menu
