// The car in the real window on classic level 7: a click on the CAR button shows the rig, then
// the car with its pedals; the keyboard drives it; the ROBOT button brings the robot back.
#include <gtest/gtest.h>

#include <SDL.h>

#include <glm/geometric.hpp>

#include "core/world.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "scene/object.h"
#include "services/services.h"
#include "window_level.h"

namespace ironshift::test {
namespace {

// Plays a scripted session in the real window through a component that acts as the player. On each
// frame the component checks the game clock and, when the next step is due, pushes an SDL event or
// notes what is on screen. It asserts nothing itself: it stores what it saw, asks the services to
// quit at the last look, and the test judges the stored values once the window's run has returned.
constexpr const char* kCarButton = "/Canvas_RobotControls/RobotControls/PowerButtons/Car";
constexpr const char* kToRobot = "/Canvas_Car/CarControls/ToRobot";

// Clicks, looks and drives at set game times (the window steps the game by a fixed slice a frame).
struct CarDriver : engine::Component {
  // The order is the script, and each step indexes its time in kTimes, so a step added here needs
  // a time at the same place there.
  enum Step { kPressCar, kReleaseCar, kLookAtRig, kLookAtCar, kDriveOff, kStop, kPressRobot, kReleaseRobot, kLookAtRobot, kDone };
  Step step = kPressCar;
  bool rigShown = false, carHidden = false, carShown = false, pedalsShown = false, robotBack = false;
  glm::vec3 carFrom{0.0f}, carTo{0.0f};
  std::string trouble;

  static void reflect(engine::Reflector<CarDriver>&) {}

  void onFrame() override {
    static constexpr double kTimes[] = {0.8, 0.9, 1.5, 3.3, 3.4, 5.4, 5.6, 5.7, 8.2, 1e9};
    engine::World& w = world();
    // At most one step is taken a frame. The 1e9 keeps the table as long as the enum.
    if (step == kDone || w.time().time < kTimes[step]) return;
    engine::Object* car = w.find("/Forms/CarPlayer");
    switch (step) {
      case kPressCar:
        if (!pushPointer(w, kCarButton, SDL_MOUSEBUTTONDOWN)) trouble = "no CAR button on screen";
        break;
      case kReleaseCar: pushPointer(w, kCarButton, SDL_MOUSEBUTTONUP); break;
      case kLookAtRig:
        rigShown = shown(w, "/Forms/CarRig");
        carHidden = !shown(w, "/Forms/CarPlayer");
        break;
      case kLookAtCar:
        carShown = shown(w, "/Forms/CarPlayer") && !shown(w, "/Forms/CarRig");
        pedalsShown = shown(w, "/Canvas_Car/CarControls/Gas") && shown(w, "/Canvas_Car/CarControls/Brake");
        break;
      case kDriveOff:
        // Taken before W goes down; kStop takes the other end 2 s later. If the car is missing
        // both stay at zero and the distance check fails.
        if (car) carFrom = car->transform().position();
        pushKey(SDL_KEYDOWN, SDL_SCANCODE_W, SDLK_w);
        break;
      case kStop:
        if (car) carTo = car->transform().position();
        pushKey(SDL_KEYUP, SDL_SCANCODE_W, SDLK_w);
        break;
      case kPressRobot:
        if (!pushPointer(w, kToRobot, SDL_MOUSEBUTTONDOWN)) trouble = "no ROBOT button on the car's canvas";
        break;
      case kReleaseRobot: pushPointer(w, kToRobot, SDL_MOUSEBUTTONUP); break;
      case kLookAtRobot:
        robotBack = shown(w, "/Forms/RobotPlayer") && !shown(w, "/Forms/CarPlayer") && !shown(w, "/Canvas_Car");
        w.system<engine::Services>()->quit();
        break;
      case kDone: break;
    }
    step = static_cast<Step>(step + 1);
  }
};

// The level index counts from 0, so 6 opens level 7. Trouble is checked before the step and the
// flags, so a missing button is reported by name.
TEST_F(WindowLevel, TheCarButtonTurnsTheRobotIntoACarThatTheKeyboardDrives) {
  open(6);
  CarDriver& d = driver<CarDriver>("CarDriver");
  ASSERT_EQ(run(60), 0);
  ASSERT_EQ(d.trouble, "");
  ASSERT_EQ(d.step, CarDriver::kDone);
  EXPECT_TRUE(d.rigShown) << "the rig plays in the robot's place";
  EXPECT_TRUE(d.carHidden) << "the car waits out the rig";
  EXPECT_TRUE(d.carShown);
  EXPECT_TRUE(d.pedalsShown);
  EXPECT_GT(glm::length(d.carTo - d.carFrom), 5.0f) << "2 s on W";
  EXPECT_TRUE(d.robotBack);
}

}  // namespace
}  // namespace ironshift::test
