#pragma once
// A level of GamePlay in a real window for the window tests, and pointer events on its
// on-screen controls (the keys and taps are window_events.h's).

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
#include "services/services.h"
#include "store/preference_store.h"
#include "ui/ui_system.h"
#include "window/main_loop.h"
#include "window/screenshot.h"
#include "window/window_options.h"
#include "window_events.h"

namespace ironshift::test {

// Whether the object at `path` is there and active in the hierarchy.
inline bool shown(engine::World& w, const char* path) {
  engine::Object* o = w.find(path);
  return o && o->activeInHierarchy();
}

// A mouse event at the centre of the widget at `path` plus `offset` (screen pixels); false when
// the widget is not on screen.
inline bool pushPointer(engine::World& world, const std::string& path, Uint32 type, glm::vec2 offset = {0, 0}) {
  auto* ui = world.system<engine::UiSystem>();
  engine::Object* widget = world.find(path);
  auto rect = ui && widget ? ui->screenRectOf(*widget) : std::nullopt;
  if (!rect) return false;
  if (type != SDL_MOUSEMOTION) {
    pushMouseButton(type, rect->centre() + offset);
    return true;
  }
  const glm::vec2 p = toWindowUnits(rect->centre() + offset);
  SDL_Event e{};
  e.type = type;
  e.motion.x = static_cast<Sint32>(p.x);
  e.motion.y = static_cast<Sint32>(p.y);
  e.motion.yrel = static_cast<Sint32>(offset.y);
  e.motion.state = SDL_BUTTON_LMASK;
  SDL_PushEvent(&e);
  return true;
}

// A level of GamePlay in a real 1280 × 720 window, with a kept driver object on top.
struct WindowLevel : testing::Test {
  static constexpr double kStep = 1.0 / 30;
  std::filesystem::path data;
  std::unique_ptr<engine::World> world;
  // Frames handed over during the run (see WindowOptions).
  std::vector<double> captureTimes;
  std::function<void(const engine::Pixels&, double)> onCapture;

  // Mode 0 plays classic level `levelIndex`, mode 1 the mech level.
  void open(int levelIndex, int mode = 0) {
    std::random_device rd;
    data = std::filesystem::temp_directory_path() / ("ironshift-window-play-" + std::to_string(rd()));
    world = makeGameWorld(data);
    // These tests check play, input and the HUD, not the picture: the software renderer draws
    // the Low quality's quarter of the pixels, as a weak phone would.
    if (auto* services = world->system<engine::Services>()) services->quality().setLevel(1);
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
    engine::WindowOptions o = testWindow();
    // Every frame is the same slice of game time, so a slow machine (two cores, the sanitizer
    // build, a software renderer) sees the very frames a fast one does and no wait is cut short.
    o.fixedStep = kStep;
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
