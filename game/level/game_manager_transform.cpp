// The level controller's transformations: the swap to the rig, and the routine that shows the
// new form when the rig's clip is done.

#include "level/game_manager.h"

#include "core/world.h"
#include "level/platform.h"
#include "level/scene_helpers.h"
#include "level/ui_manager.h"

namespace ironshift {
namespace {

// Puts `what` where `to` stands, turned as it is.
void moveAndTurn(const engine::Handle<engine::Object>& what, const engine::Handle<engine::Object>& to) {
  // With either handle empty nothing moves, and the caller still carries on with the rest of its
  // swap.
  if (!what || !to) return;
  what->transform().setPosition(to->transform().position());
  what->transform().setRotation(to->transform().rotation());
}

void trigger(const engine::Handle<engine::Object>& rig, const char* name) {
  if (rig) platform::fireTrigger(*rig, name);
}

// The first enemy car follows the new form; the others keep the one they had.
void retargetEnemyCars(engine::World& world) {
  platform::callIfPresent(platform::singletonNamed(world, "EnemyCarAI"), "SetTarget");
}

}  // namespace

// First half of a change of form: hides the present form, puts the rig in its place and names the
// new form as activePlayer. Conversion does the second half after the clip. Even numbers leave the
// robot, odd numbers return to it, so 4 is robot to lion and 5 is lion to robot.
void GameManager::Transformation(int player) {
  // Must be stored before Conversion resumes, which reads the number from here and gets only the
  // wait as its argument.
  player_num = player;
  // The cast turns a negative number into a huge one, so this single comparison rejects both -1
  // and a number past the last clip.
  if (static_cast<size_t>(player) < transformAudio.size())
    platform::playOnce(myAudio, transformAudio[static_cast<size_t>(player)]);
  setActive(generalUI, false);

  switch (player) {
    case 0:  // robot -> dragon
      isTransforming = true;
      // The rig takes the robot's pose while the swap is still hidden, so it appears exactly where
      // the robot stood.
      moveAndTurn(transformAnim, robotPlayer);
      setActive(robotPlayer, false);
      setActiveAt(canvas, 2, false);
      setActive(transformAnim, true);
      trigger(transformAnim, "Fwd");
      // The new form becomes activePlayer at once, although Conversion shows it only 3 s later.
      // The minimap call below reads activePlayer, so it has to come after this line.
      activePlayer = Pantherplayer;
      setActive(mainCamera, false);
      platform::followWithMinimap(minimap, activePlayer);
      retargetEnemyCars(world());
      setActive(trackpad, false);
      break;
    case 1:  // dragon -> robot
      isTransforming = true;
      moveAndTurn(transformAnim, Pantherplayer);
      setActive(Pantherplayer, false);
      setActive(transformAnim, true);
      // One rig serves both directions: "Fwd" turns the robot into the dragon and "Rev" brings it
      // back.
      trigger(transformAnim, "Rev");
      activePlayer = robotPlayer;
      setActiveAt(canvas, 2, true);
      setActive(dragonCamera, false);
      platform::followWithMinimap(minimap, activePlayer);
      retargetEnemyCars(world());
      setActive(trackpad, true);
      break;
    case 2:  // robot -> car: the car rig plays backwards to become the car
      isTransforming = true;
      moveAndTurn(car_T_Anim, robotPlayer);
      setActive(robotPlayer, false);
      setActiveAt(canvas, 2, false);
      setActive(car_T_Anim, true);
      trigger(car_T_Anim, "Rev");
      // Unlike the other forms, the car is placed now and not in Conversion. The rig already has
      // the robot's pose from moveAndTurn above, so this must stay after that call. The car stands
      // one unit higher: a rig at (10, 0, 5) puts it at (10, 1, 5).
      if (carPlayer && car_T_Anim) {
        carPlayer->transform().setPosition(car_T_Anim->transform().position() + glm::vec3(0, 1, 0));
        carPlayer->transform().setRotation(car_T_Anim->transform().rotation());
      }
      activePlayer = carPlayer;
      platform::followWithMinimap(minimap, activePlayer);
      retargetEnemyCars(world());
      startRoutine(Conversion(2));
      break;
    case 3:  // car -> robot
      isTransforming = true;
      moveAndTurn(car_T_Anim, carPlayer);
      setActive(carPlayer, false);
      setActive(car_T_Anim, true);
      trigger(car_T_Anim, "Fwd");
      activePlayer = robotPlayer;
      // The car's canvas and camera go off with the car; mainCamera comes back only when
      // Conversion finishes.
      setActive(rcc_Canvas, false);
      setActive(rcc_Camera, false);
      platform::followWithMinimap(minimap, activePlayer);
      startRoutine(Conversion(2));
      break;
    case 4:  // robot -> lion
      isTransforming = true;
      moveAndTurn(lion_Anim, robotPlayer);
      setActive(robotPlayer, false);
      setActiveAt(canvas, 2, false);
      setActive(lion_Anim, true);
      trigger(lion_Anim, "Fwd");
      activePlayer = lionPlayer;
      setActive(mainCamera, false);
      platform::followWithMinimap(minimap, activePlayer);
      retargetEnemyCars(world());
      // The lion changes wait 4.5 s, against 2 s for the car and 3 s for the dragon. Conversion
      // must not run before the rig's clip has ended, so a longer clip needs a longer wait here.
      startRoutine(Conversion(4.5f));
      break;
    case 5:  // lion -> robot
      isTransforming = true;
      moveAndTurn(lion_Anim, lionPlayer);
      setActive(lionPlayer, false);
      setActive(lion_Anim, true);
      trigger(lion_Anim, "Rev");
      activePlayer = robotPlayer;
      setActive(lion_canvas, false);
      setActive(lion_Camera, false);
      platform::followWithMinimap(minimap, activePlayer);
      startRoutine(Conversion(4.5f));
      break;
    default:
      break;
  }
  // Conversion does nothing before its wait is over, so the controls switched off here cannot be
  // switched on again too early, even though some cases have already started it.
  if (UIManager::instance) UIManager::instance->DisableAllControls();
  // The two dragon changes share this start; cases 2 to 5 start Conversion themselves with their
  // own wait.
  if (player == 0 || player == 1) startRoutine(Conversion(3));
}

// Second half of a change: after `time` seconds it puts the new form where the rig stands, hides
// the rig and brings up the camera, canvas parts and controls that belong to the form.
engine::Routine GameManager::Conversion(float time) {
  co_await engine::wait::seconds(time);
  // The number current now, not the one this routine was started for: a second change during
  // the wait decides what both routines finish.
  switch (player_num) {
    case 0:
      moveAndTurn(Pantherplayer, transformAnim);
      setActive(transformAnim, false);
      setActive(Pantherplayer, true);
      setActive(dragonCamera, true);
      if (UIManager::instance) UIManager::instance->EnableCrocControls();
      break;
    case 1:
      moveAndTurn(robotPlayer, transformAnim);
      setActive(mainCamera, true);
      setActive(transformAnim, false);
      setActive(robotPlayer, true);
      if (UIManager::instance) UIManager::instance->EnableRobotControls();
      break;
    // No moveAndTurn here: Transformation has already placed the car one unit above the rig, and
    // copying the rig's pose now would lose that height.
    case 2:
      setActive(car_T_Anim, false);
      setActive(carPlayer, true);
      setActive(rcc_Canvas, true);
      setActiveAt(canvas, 0, false);
      setActiveAt(canvas, 2, false);
      setActive(mainCamera, false);
      setActive(rcc_Camera, true);
      break;
    case 3:
      moveAndTurn(robotPlayer, car_T_Anim);
      setActive(car_T_Anim, false);
      // Puts back the two canvas children that case 2 hid for the car.
      setActiveAt(canvas, 0, true);
      setActiveAt(canvas, 2, true);
      setActive(robotPlayer, true);
      setActive(mainCamera, true);
      setActive(rcc_Canvas, false);
      if (UIManager::instance) UIManager::instance->EnableRobotControls();
      break;
    case 4:
      moveAndTurn(lionPlayer, lion_Anim);
      setActive(lion_Anim, false);
      setActive(lion_Camera, true);
      setActive(lionPlayer, true);
      setActive(lion_canvas, true);
      setActiveAt(canvas, 2, true);
      break;
    case 5:
      moveAndTurn(robotPlayer, lion_Anim);
      setActive(lion_Anim, false);
      setActiveAt(canvas, 0, true);
      setActiveAt(canvas, 2, true);
      setActive(robotPlayer, true);
      setActive(mainCamera, true);
      setActive(lion_canvas, false);
      if (UIManager::instance) UIManager::instance->EnableRobotControls();
      break;
    default:
      break;
  }
  // Reached from every case, so generalUI returns and isTransforming is cleared whichever form was
  // shown.
  setActive(generalUI, true);
  isTransforming = false;
}

}  // namespace ironshift
