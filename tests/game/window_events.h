#pragma once
// For tests that drive the real window: SDL events pushed as a keyboard or a finger would
// deliver them, and the game's world set up as `ironshift` sets up its own.

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "app/install_engine.h"
#include "app/install_game.h"
#include "core/world.h"
#include "log/log.h"
#include "scene/object.h"
#include "scene/scene_manager.h"
#include "store/preference_store.h"
#include "ui/ui_system.h"
#include "window/main_loop.h"
#include "window/window_options.h"

namespace ironshift::test {

inline void pushKey(Uint32 type, SDL_Scancode code = SDL_SCANCODE_ESCAPE, SDL_Keycode sym = SDLK_ESCAPE) {
  SDL_Event e{};
  e.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = code;
  e.key.keysym.sym = sym;
  SDL_PushEvent(&e);
}

// `p` in drawable pixels, in window units as SDL sends them (the loop scales them back).
inline glm::vec2 toWindowUnits(glm::vec2 p) {
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  int units = 0, pixels = 0, h = 0;
  SDL_GetWindowSize(window, &units, &h);
  SDL_GL_GetDrawableSize(window, &pixels, &h);
  return p * (pixels > 0 ? static_cast<float>(units) / static_cast<float>(pixels) : 1.0f);
}

// A left button press or release at `p` (drawable pixels).
inline void pushMouseButton(Uint32 type, glm::vec2 p) {
  const glm::vec2 at = toWindowUnits(p);
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = static_cast<Sint32>(at.x);
  e.button.y = static_cast<Sint32>(at.y);
  SDL_PushEvent(&e);
}

// A press and a release at the middle of the widget at `path`; false when it is not on screen.
inline bool tapWidget(engine::World& world, const std::string& path) {
  auto* ui = world.system<engine::UiSystem>();
  engine::Object* o = world.find(path);
  auto rect = ui && o ? ui->screenRectOf(*o) : std::nullopt;
  if (!rect) return false;
  pushMouseButton(SDL_MOUSEBUTTONDOWN, rect->centre());
  pushMouseButton(SDL_MOUSEBUTTONUP, rect->centre());
  return true;
}

// The game's world on the repository's content with a fresh store in `data`, the engine as a
// window runs it and the game's types.
inline std::unique_ptr<engine::World> makeGameWorld(const std::filesystem::path& data) {
  engine::log::setStderrLevel(engine::log::Level::warning);
  auto world = std::make_unique<engine::World>(engine::WorldOptions{IRONSHIFT_CONTENT_DIR, 1});
  world->setPrefs(engine::PreferenceStore::open(data));
  world->scenes().readBuildOrder();
  installEngine(*world, EngineOptions{.headless = false});
  installGame(*world);
  return world;
}

// The options of a 1280 × 720 window under Xvfb, which has no window manager to hand the
// focus around, so the game must not pause for the lack of it.
inline engine::WindowOptions testWindow() {
  engine::WindowOptions o;
  o.size = {1280, 720};
  o.pauseOnFocusLoss = false;
  return o;
}

}  // namespace ironshift::test
