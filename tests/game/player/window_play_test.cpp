// Levels in the real window. Classic level index 6: key presses and a mouse drag on the
// on-screen stick are pushed as SDL events, go through the window's loop and the input layer
// like a player's, and walk the robot. Level index 4: the HUD, and the clock running out to the
// lose dialog.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include <glm/geometric.hpp>

#include "app/install_engine.h"
#include "app/install_game.h"
#include "core/world.h"
#include "level/timer_ui.h"
#include "log/log.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "scene/object.h"
#include "scene/scene_manager.h"
#include "services/services.h"
#include "store/preference_store.h"
#include "ui/text.h"
#include "ui/ui_system.h"
#include "window/main_loop.h"
#include "window/window_options.h"
#include "window_level.h"

namespace ironshift::test {
namespace {

constexpr const char* kRobot = "/Forms/RobotPlayer";
constexpr const char* kStick = "/Canvas_RobotLion/PlayerControls";

// Plays the player's part at set game times, with events as SDL delivers them.
struct EventPlayer : engine::Component {
  enum Step { kKeyDown, kKeyUp, kResting, kStickDown, kStickDrag, kStickUp, kDone };
  Step step = kKeyDown;
  glm::vec3 at[kDone]{};  // robot positions when each step ran
  std::string trouble;

  static void reflect(engine::Reflector<EventPlayer>&) {}

  void onFrame() override {
    // Game times of the steps; long frames on a busy machine only make them late.
    static constexpr double kTimes[] = {0.5, 2.0, 2.6, 3.0, 3.1, 4.5};
    if (step == kDone || world().time().time < kTimes[step]) return;
    engine::Object* robot = world().find(kRobot);
    if (!robot) {
      trouble = "no robot in the level";
      step = kDone;
      return;
    }
    at[step] = robot->transform().position();
    switch (step) {
      case kKeyDown: key(SDL_KEYDOWN); break;
      case kKeyUp: key(SDL_KEYUP); break;
      case kResting: break;  // by now the robot has come to a halt
      case kStickDown: mouse(SDL_MOUSEBUTTONDOWN, {0, 0}); break;
      case kStickDrag: mouse(SDL_MOUSEMOTION, {0, -70}); break;  // up the screen: forward
      case kStickUp: mouse(SDL_MOUSEBUTTONUP, {0, -70}); break;
      case kDone: break;
    }
    step = static_cast<Step>(step + 1);
  }

  void key(Uint32 type) { pushKey(type, SDL_SCANCODE_W, SDLK_w); }

  // An event at the stick's centre plus `offset`, in window units (the loop scales them).
  void mouse(Uint32 type, glm::vec2 offset) {
    if (!pushPointer(world(), kStick, type, offset)) trouble = "no on-screen stick";
  }
};

float walked(glm::vec3 from, glm::vec3 to) { return glm::length(glm::vec2(to.x - from.x, to.z - from.z)); }

// Ends the windowed run from inside once the level has shown what a test wants: the clock's
// timeout freezes game time, so the loop cannot be ended by a game-time screenshot then.
struct ClockWatcher : engine::Component {
  bool shortened = false;
  bool loseShown = false;
  float timeScaleAtLose = -1;
  std::string levelText;

  static void reflect(engine::Reflector<ClockWatcher>&) {}

  void onFrame() override {
    const double now = world().time().realTime;
    if (!shortened && now >= 0.5 && TimerUI::instance) {
      if (auto* label = world().find("/Canvas_HUD/General/LevelLabel"))
        if (auto* text = label->getComponent<engine::Text>()) levelText = text->text;
      TimerUI::instance->myTime = 2.0f;  // the last two seconds of the level
      shortened = true;
    }
    engine::Object* lose = world().find("/Canvas_Dialogs/LoseDialog");
    if (shortened && !loseShown && lose && lose->activeInHierarchy()) {
      loseShown = true;
      timeScaleAtLose = world().time().timeScale;
    }
    if (loseShown || now > 30) world().system<engine::Services>()->quit();
  }
};

TEST_F(WindowLevel, KeysAndTheOnScreenStickWalkTheRobot) {
  open(6);
  EventPlayer& player = driver<EventPlayer>("EventPlayer");
  ASSERT_EQ(run(5.0), 0);
  ASSERT_EQ(player.trouble, "");
  ASSERT_EQ(player.step, EventPlayer::kDone);
  const glm::vec3* at = player.at;
  using P = EventPlayer;
  EXPECT_GT(walked(at[P::kKeyDown], at[P::kKeyUp]), 3.0f) << "1.5 s on W";
  EXPECT_LT(walked(at[P::kResting], at[P::kStickDown]), 0.3f) << "W let go: the robot stays";
  EXPECT_GT(walked(at[P::kStickDown], at[P::kStickUp]), 2.0f) << "1.5 s with the stick pushed up";
}

// Level 5 (index 4) as `--mode 0 --level 5` starts it: its HUD, then its clock runs out (cut
// to its last two seconds) to the lose dialog, which freezes the game.
TEST_F(WindowLevel, TheClockRunsDownToTheLoseDialog) {
  open(4);
  ClockWatcher& watcher = driver<ClockWatcher>("ClockWatcher");
  ASSERT_EQ(run(1e9), 0);
  EXPECT_EQ(watcher.levelText, "LEVEL: 5");
  ASSERT_TRUE(watcher.loseShown) << "no lose dialog within 30 s";
  EXPECT_EQ(watcher.timeScaleAtLose, 0.0f);
}

}  // namespace
}  // namespace ironshift::test
