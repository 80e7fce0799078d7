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
#include "weapon_effects/weapon_launcher.h"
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

// Presses W, then J (the gun) in the mech level, and notes what the player would see.
struct MechKeys : engine::Component {
  enum Step { kWalk, kStop, kFire, kCease, kDone };
  Step step = kWalk;
  glm::vec3 at[kDone]{};
  int shots = -1;  // the gun's shots when J is let go
  bool cameraShown = false, hudShown = false, robotShown = true;
  std::string trouble;

  static void reflect(engine::Reflector<MechKeys>&) {}

  void onFrame() override {
    static constexpr double kTimes[] = {0.5, 2.0, 2.5, 3.5};
    if (step == kDone || world().time().time < kTimes[step]) return;
    engine::Object* mech = world().find("/Forms/MacRobotPlayer");
    engine::Object* gun = world().find("/Forms/MacRobotPlayer/Gun");
    if (!mech || !gun) {
      trouble = "no mech in the level";
      step = kDone;
      return;
    }
    at[step] = mech->transform().position();
    auto seen = [&](const char* path) {
      engine::Object* o = world().find(path);
      return o && o->activeInHierarchy();
    };
    cameraShown = seen("/Forms/MacRobotController/MechCamera");
    hudShown = seen("/Canvas_MacRobot/MechControls/FuelGauge") && seen("/Canvas_MacRobot/MechControls/Fire");
    robotShown = seen("/Forms/RobotPlayer");
    switch (step) {
      case kWalk: pushKey(SDL_KEYDOWN, SDL_SCANCODE_W, SDLK_w); break;
      case kStop: pushKey(SDL_KEYUP, SDL_SCANCODE_W, SDLK_w); break;
      case kFire: pushKey(SDL_KEYDOWN, SDL_SCANCODE_J, SDLK_j); break;
      case kCease:
        pushKey(SDL_KEYUP, SDL_SCANCODE_J, SDLK_j);
        if (auto* launcher = gun->getComponent<weapons::WeaponLauncher>()) shots = launcher->shotsFired;
        break;
      case kDone: break;
    }
    step = static_cast<Step>(step + 1);
  }
};

// `--mode 1 --level 1`: the mech, its chase camera and its HUD; W walks it, J fires its gun.
TEST_F(WindowLevel, TheMechWalksAndFiresOnKeysWithItsCameraAndHud) {
  open(0, 1);
  MechKeys& keys = driver<MechKeys>("MechKeys");
  ASSERT_EQ(run(4.0), 0);
  ASSERT_EQ(keys.trouble, "");
  ASSERT_EQ(keys.step, MechKeys::kDone);
  EXPECT_TRUE(keys.cameraShown);
  EXPECT_TRUE(keys.hudShown);
  EXPECT_FALSE(keys.robotShown);
  EXPECT_GT(walked(keys.at[MechKeys::kWalk], keys.at[MechKeys::kStop]), 8.0f) << "1.5 s on W";
  EXPECT_LT(walked(keys.at[MechKeys::kFire], keys.at[MechKeys::kCease]), 0.3f) << "W let go: the mech stays";
  EXPECT_GE(keys.shots, 8) << "1 s on J, both arms";
  EXPECT_TRUE(std::filesystem::exists(data / "last.png"));
}

}  // namespace
}  // namespace ironshift::test
