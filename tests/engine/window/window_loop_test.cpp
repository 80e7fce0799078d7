// What the window's loop does with its own events. Losing the focus pauses the game (a setting,
// on by default): no frames run and game time stands still until the focus comes back. F11
// toggles fullscreen, and the next run opens the same way. Events are pushed from a thread, as
// a window manager would send them, since the paused loop runs no game code to push them.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "core/world.h"
#include "model/install.h"
#include "reflect/reflector.h"
#include "render/install.h"
#include "scene/component.h"
#include "scene/object.h"
#include "scene/scene_manager.h"
#include "store/preference_store.h"
#include "test_graphics.h"
#include "ui/install.h"
#include "window/main_loop.h"
#include "window/window_options.h"
#include "window/window_prefs.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kAwayFor = std::chrono::milliseconds(1200);

void push(Uint32 type, Uint8 windowEvent = 0) {
  SDL_Event e{};
  e.type = type;
  e.window.event = windowEvent;
  SDL_PushEvent(&e);
}

// Once the loop runs: focus lost, back after kAwayFor, then quit.
struct FocusProbe : Component {
  std::thread events;
  Clock::time_point started;

  static void reflect(Reflector<FocusProbe>&) {}

  void onFirstFrame() override {
    started = Clock::now();
    events = std::thread([] {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
      std::this_thread::sleep_for(kAwayFor);
      push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED);
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      push(SDL_QUIT);
    });
  }
};

// A world that draws a camera and holds one `T` on the object "Driver"; runs it in a small
// window until the driver quits.
template <typename T>
T& runWith(World& world, const char* type, bool pauseOnFocusLoss) {
  installModel(world);
  installUi(world);
  installRender(world);
  world.types().add<T>(type);
  world.scenes().loadFromText("loop", std::string(R"({"objects": [
    {"name": "Cam", "components": [{"type": "Camera"}]},
    {"name": "Driver", "components": [{"type": ")") + type + R"("}]}]})");
  WindowOptions o;
  o.gles = test::testOnGles();
  o.size = {160, 120};
  o.pauseOnFocusLoss = pauseOnFocusLoss;
  EXPECT_EQ(runWindowed(world, o), 0);
  return *world.find("/Driver")->getComponent<T>();
}

TEST(FocusLoss, PausesTheGameUnlessTheSettingIsOff) {
  for (const bool pauses : {true, false}) {
    SCOPED_TRACE(pauses ? "pause on focus loss" : "keep running");
    World world{WorldOptions{}};
    auto* probe = &runWith<FocusProbe>(world, "FocusProbe", pauses);
    ASSERT_TRUE(probe->events.joinable());
    probe->events.join();
    const double wall = std::chrono::duration<double>(Clock::now() - probe->started).count();
    const double away = std::chrono::duration<double>(kAwayFor).count();
    // Long frames on a busy machine only make game time lag; they never make it run ahead.
    if (pauses)
      EXPECT_LT(world.time().time, wall - away * 0.7) << "game time ran on while the focus was away";
    else
      EXPECT_GT(world.time().time, away) << "the game paused although the setting is off";
  }
}

// Presses F11 twice a few frames apart, then quits; the store is read after each press.
struct FullscreenKeys : Component {
  int frames = 0;
  std::vector<int> stored;

  static void reflect(Reflector<FullscreenKeys>&) {}

  void onFrame() override {
    ++frames;
    if (frames == 10 || frames == 20) {
      SDL_Event e{};
      e.type = SDL_KEYDOWN;
      e.key.keysym.sym = SDLK_F11;
      e.key.keysym.scancode = SDL_SCANCODE_F11;
      SDL_PushEvent(&e);
    }
    if (frames == 15 || frames == 25) stored.push_back(world().prefs().getInt(kWindowFullscreenKey, -1));
    if (frames == 25) push(SDL_QUIT);
  }
};

TEST(FullscreenKey, F11TogglesFullscreenAndTheStoreKeepsIt) {
  World world{WorldOptions{}};
  world.setPrefs(PreferenceStore::inMemory("/nonexistent"));
  EXPECT_EQ(runWith<FullscreenKeys>(world, "FullscreenKeys", false).stored, (std::vector<int>{1, 0}));
}

}  // namespace
}  // namespace engine
