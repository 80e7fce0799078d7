#pragma once
// A level of GamePlay in a real window for the window tests, and SDL events pushed the way a
// player's keys and fingers arrive.

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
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
#include "window/screenshot.h"
#include "window/window_options.h"

namespace ironshift::test {

inline void pushKey(Uint32 type, SDL_Scancode code, SDL_Keycode sym) {
  SDL_Event e{};
  e.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = code;
  e.key.keysym.sym = sym;
  SDL_PushEvent(&e);
}

// A mouse event at the centre of the widget at `path` plus `offset` (screen pixels); false when
// the widget is not on screen.
inline bool pushPointer(engine::World& world, const std::string& path, Uint32 type, glm::vec2 offset = {0, 0}) {
  auto* ui = world.system<engine::UiSystem>();
  engine::Object* widget = world.find(path);
  auto rect = ui && widget ? ui->screenRectOf(*widget) : std::nullopt;
  if (!rect) return false;
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  int units = 0, pixels = 0, h = 0;
  SDL_GetWindowSize(window, &units, &h);
  SDL_GL_GetDrawableSize(window, &pixels, &h);
  const float toUnits = pixels > 0 ? static_cast<float>(units) / static_cast<float>(pixels) : 1.0f;
  const glm::vec2 p = (rect->centre() + offset) * toUnits;
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = static_cast<Sint32>(p.x);
    e.motion.y = static_cast<Sint32>(p.y);
    e.motion.yrel = static_cast<Sint32>(offset.y);
    e.motion.state = SDL_BUTTON_LMASK;
  } else {
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<Sint32>(p.x);
    e.button.y = static_cast<Sint32>(p.y);
  }
  SDL_PushEvent(&e);
  return true;
}

// A level of GamePlay in a real 1280 × 720 window, with a kept driver object on top.
struct WindowLevel : testing::Test {
  std::filesystem::path data;
  std::unique_ptr<engine::World> world;
  // Frames handed over during the run (see WindowOptions).
  std::vector<double> captureTimes;
  std::function<void(const engine::Pixels&, double)> onCapture;

  // Mode 0 plays classic level `levelIndex`, mode 1 the mech level.
  void open(int levelIndex, int mode = 0) {
    std::random_device rd;
    data = std::filesystem::temp_directory_path() / ("ironshift-window-play-" + std::to_string(rd()));
    engine::log::setStderrLevel(engine::log::Level::warning);
    world = std::make_unique<engine::World>(engine::WorldOptions{IRONSHIFT_CONTENT_DIR, 1});
    world->setPrefs(engine::PreferenceStore::open(data));
    world->scenes().readBuildOrder();
    installEngine(*world, EngineOptions{.headless = false});
    installGame(*world);
    world->prefs().setInt("mode", mode);
    world->prefs().setInt(mode == 1 ? "CurrentLevel_Mechrobot" : "CurrentLevel", levelIndex);
  }
  // The test's own component that plays the player's part; `type` registers it.
  template <typename Driver> Driver& driver(const char* type) {
    world->types().add<Driver>(type);
    engine::Object& o = world->createObject("Driver");
    world->keepAcrossLoads(o);
    return o.addComponent<Driver>();
  }
  // Runs the window until the game quits or `seconds` of game time have passed.
  int run(double seconds) {
    world->scenes().load("GamePlay");
    engine::WindowOptions o;
    o.size = {1280, 720};
    o.pauseOnFocusLoss = false;  // Xvfb has no window manager to hand the focus around
    o.screenshotAfter = seconds;  // the loop ends after that frame
    o.screenshotFile = data / "last.png";
    o.captureTimes = captureTimes;
    o.onCapture = onCapture;
    return engine::runWindowed(*world, o);
  }
  void TearDown() override {
    world.reset();
    std::filesystem::remove_all(data);
  }
};

}  // namespace ironshift::test
