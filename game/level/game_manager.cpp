/*
 * Starts a level in two stages. onWake publishes the controller, reads the saved mode, form and
 * level index, and shows the robot as the starting form. onFirstFrame sets up the HUD and calls
 * StartLevel, which switches on the level object, places the player and, if the mode asks for
 * another form, lets a mode method swap the player, camera and controls. activePlayer names the
 * form in play throughout. Uses of UIManager and TimerUI are guarded, so a scene without them
 * still starts its level.
 */
#include "level/game_manager.h"

#include <string>

#include "core/world.h"
#include "level/level_stats.h"
#include "level/platform.h"
#include "level/scene_helpers.h"
#include "level/timer_ui.h"
#include "level/ui_manager.h"
#include "log/log.h"
#include "progress/progress_keys.h"
#include "progress/wallet.h"
#include "store/preference_store.h"

namespace ironshift {

engine::Handle<GameManager> GameManager::instance;

GameManager* GameManager::live() {
  // The handle can still resolve while its object waits to be destroyed, so that flag is tested as
  // well.
  GameManager* gm = instance.get();
  return gm && !gm->object().destroyPending() ? gm : nullptr;
}

void GameManager::onWake() {
  instance = this;
  auto& prefs = world().prefs();
  mode = prefs.getInt(keys::kMode, 0);
  custom = prefs.getInt(keys::kCustom, 0);
  // A mode without a level key leaves levelNo as it was, 0 by default.
  if (auto key = currentLevelKey(mode)) levelNo = prefs.getInt(*key, 0);

  setActive(robotPlayer, false);
  setActive(Pantherplayer, false);
  setActive(carPlayer, false);
  setActive(lionPlayer, false);
  // The robot comes first whatever mode was saved; StartLevel needs an active form to place before
  // a mode method swaps it.
  activePlayer = robotPlayer;
  setActive(robotPlayer, true);
  setActive(mainCamera, true);
  setActiveAt(canvas, 2, true);

  showPackCount(wallet::healthPacks(world()));
  platform::setListenerVolume(world(), 1);
}

void GameManager::onFirstFrame() {
  // The HUD below must win over what UIManager hides on its own first frame, whichever of
  // the two the engine calls first.
  if (UIManager::instance) UIManager::instance->prepareLevelUi();

  // A negative count would become a huge size in the cast, so it gives no slots; 3 gives three,
  // each starting with an empty enemy handle.
  const size_t slots = alwaysActiveEnemies > 0 ? static_cast<size_t>(alwaysActiveEnemies) : 0;
  randomPoints.assign(slots, 0);
  spawnedEnemy.assign(slots, ObjectRef());

  setActive(rcc_Canvas, false);
  setActive(rcc_Camera, false);
  setActiveAt(canvas, 0, true);
  setActiveAt(canvas, 1, true);
  setActive(generalUI, true);
  setActive(bars, true);
  if (UIManager::instance) setActive(UIManager::instance->playerControls, true);

  // Comes last because the mode methods switch off parts of what was just shown, such as canvas 0
  // for the dragon, and switch on others, such as the car's camera.
  StartLevel();
}

void GameManager::StartLevel() {
  engine::log::info("Mode{}", mode);
  // A missing Levels object counts as an empty list, so both cases end in the same error and
  // return.
  const size_t levelCount = Levels ? Levels->childCount() : 0;
  if (levelCount == 0) {
    engine::log::error("GameManager on {}: Levels has no level objects; no level starts", object().path());
    return;
  }
  // Free mode skips this check because it plays child 0 whatever levelNo holds. With 10 levels, a
  // saved 12 becomes 9 and a saved -3 becomes 0.
  if (mode != kFreeMode && (levelNo < 0 || static_cast<size_t>(levelNo) >= levelCount)) {
    // A stored index outside the level list (a hand-edited store, an old build) must not end
    // the run: play the nearest level and let the label, events and progress say so.
    const int played = levelNo < 0 ? 0 : static_cast<int>(levelCount) - 1;
    engine::log::warning("GameManager: saved level index {} has no level object (there are {}); playing index {}",
                         levelNo, levelCount, played);
    levelNo = played;
  }
  // The index counts from zero and the label from one: index 4 reads "LEVEL: 5".
  setText(levelnotext, mode == kFreeMode ? std::string("FREE MODE ") : "LEVEL: " + std::to_string(levelNo + 1));

  activeLevel = Levels->child(mode == kFreeMode ? 0 : static_cast<size_t>(levelNo));
  activeLevel->setActive(true);

  levelStats = activeLevel->getComponent<LevelStats>();
  if (levelStats) {
    targetTime = levelStats->time;
  } else {
    // The start goes on without stats, and targetTime keeps the value it had, 0 by default.
    engine::log::error("GameManager: level object {} has no LevelStats", activeLevel->path());
  }

  SP_Player();
  if (UIManager::instance) UIManager::instance->ShowLevelPoints();
  // Health is counted against 100 and the bar against 1, so 75 health fills 0.75 of it.
  setFill(healthbar, playerHealth / 100.0f);
  // Has to follow the LevelStats lookup above, which sets targetTime.
  if (TimerUI::instance) TimerUI::instance->myTime = targetTime;

  // From index 5 on, labelled "LEVEL: 6", the first wave is scheduled here, 2 seconds after the
  // start. Closing the objective box schedules one too, through HideInfoPanel.
  if (levelNo > 4) {
    if (UIManager::instance) UIManager::instance->MissileLaunch(false);
    platform::setListenerVolume(world(), 1);
    invoke("SpawnEnemy", 2.0f);
  }

  std::string prefix;
  // Classic needs no mode method, since the robot is already in play from onWake.
  switch (mode) {
    case kClassic:
      prefix = "Classic_ModeLevel No";
      break;
    case kMechRobot:
      MacRobotMode();
      prefix = "Mech_ModeLevel No";
      break;
    case kCustom:
      // The saved form picks the method: 0 dragon, 1 car, 2 lion. Any other value keeps the robot,
      // and the start event is still sent.
      if (custom == 0) DragonMode();
      else if (custom == 1) CarMode();
      else if (custom == 2) LionMode();
      prefix = "Custom_ModeLevel No";
      break;
    case kFreeMode:
      setActive(levelbar, false);
      setActive(freemodebar, true);
      platform::progressionStart(world(), "Free_Mode");
      // Free mode has sent its own event without a level number, so it must not reach the shared
      // one below.
      return;
    // An unknown mode plays the chosen level as the robot and reports no start.
    default:
      return;
  }
  // The event carries the zero-based index: the classic level labelled 5 is reported as
  // "Classic_ModeLevel No4 Start".
  platform::progressionStart(world(), prefix + std::to_string(levelNo) + " Start");
}

void GameManager::SP_Player() {
  // Testing the handle first keeps childCount from being called on a missing object. Without spawn
  // points the level still starts, with the player where the scene put it.
  if (!playerPosition || playerPosition->childCount() == 0) {
    engine::log::error("GameManager: playerPosition has no spawn points; the player stays where it is");
    return;
  }
  if (!activePlayer) return;
  const int n = static_cast<int>(playerPosition->childCount());
  engine::Object* point = playerPosition->child(static_cast<size_t>(world().random().range(0, n)));
  // Takes the position alone; the player keeps its own rotation.
  activePlayer->transform().setPosition(point->transform().position());
}

// This form brings its own controller and canvas, so all of UIManager's Controls go, along with
// canvases 0 and 2. Canvas 1, the HUD shared by every form, stays on.
void GameManager::MacRobotMode() {
  if (UIManager::instance) setActiveAll(UIManager::instance->Controls, false);
  setActive(robotPlayer, false);
  setActiveAt(canvas, 0, false);
  setActiveAt(canvas, 2, false);
  setActive(mainCamera, false);
  setActive(MacRobotController, true);
  setActive(MacRobotCanvas, true);
  setActive(MacRobotPlayer, true);
  // Set before the minimap call, which is handed this handle. The health code also reads it to
  // decide who dies or heals, so each mode method must update it along with the visible object.
  activePlayer = MacRobotPlayer;
  platform::followWithMinimap(minimap, activePlayer);
}

void GameManager::DragonMode() {
  setActive(robotPlayer, false);
  setActive(mainCamera, false);
  setActiveAt(canvas, 0, false);
  setActiveAll(transformBtn, false);
  // The dragon's panel has its own stick where the robot's stays on screen: two sticks, one over
  // the other. The robot's goes, as it does for the car.
  if (UIManager::instance) setActive(UIManager::instance->playerControls, false);
  setActive(dragonCamera, true);
  setActive(Pantherplayer, true);
  setActive(dragon_canvas, true);
  activePlayer = Pantherplayer;
  platform::followWithMinimap(minimap, activePlayer);
}

// Switches on no canvas of its own: the car's controls come from UIManager, after onFirstFrame has
// hidden rcc_Canvas. The robot's controls and the trackpad go first.
void GameManager::CarMode() {
  setActive(robotPlayer, false);
  setActive(mainCamera, false);
  setActive(trackpad, false);
  setActiveAt(canvas, 0, false);
  setActiveAt(canvas, 2, false);
  if (UIManager::instance) setActive(UIManager::instance->playerControls, false);
  setActive(rcc_Camera, true);
  setActive(carPlayer, true);
  if (UIManager::instance) UIManager::instance->EnablercccanvasControls();
  activePlayer = carPlayer;
  platform::followWithMinimap(minimap, activePlayer);
}

// Canvas 2 is left on because the robot and the lion share it, and playerControls stays as well;
// only canvas 0 and the transform buttons are hidden.
void GameManager::LionMode() {
  setActive(robotPlayer, false);
  setActive(mainCamera, false);
  setActiveAt(canvas, 0, false);
  setActiveAll(transformBtn, false);
  setActive(lion_Camera, true);
  setActive(lionPlayer, true);
  setActive(lion_canvas, true);
  activePlayer = lionPlayer;
  platform::followWithMinimap(minimap, activePlayer);
}

void GameManager::reflect(engine::Reflector<GameManager>& r) {
  r.field("trackpad", &GameManager::trackpad)
      .field("bars", &GameManager::bars)
      .field("canvas", &GameManager::canvas)
      .field("generalUI", &GameManager::generalUI)
      .field("rcc_Canvas", &GameManager::rcc_Canvas)
      .field("dragon_canvas", &GameManager::dragon_canvas)
      .field("lion_canvas", &GameManager::lion_canvas)
      .field("MacRobotCanvas", &GameManager::MacRobotCanvas)
      .field("dragonCamera", &GameManager::dragonCamera)
      .field("mainCamera", &GameManager::mainCamera)
      .field("rcc_Camera", &GameManager::rcc_Camera)
      .field("lion_Camera", &GameManager::lion_Camera)
      .field("warning", &GameManager::warning)
      .field("robotPlayer", &GameManager::robotPlayer)
      .field("Pantherplayer", &GameManager::Pantherplayer)
      .field("carPlayer", &GameManager::carPlayer)
      .field("lionPlayer", &GameManager::lionPlayer)
      .field("MacRobotPlayer", &GameManager::MacRobotPlayer)
      .field("MacRobotController", &GameManager::MacRobotController)
      .field("transformAnim", &GameManager::transformAnim)
      .field("car_T_Anim", &GameManager::car_T_Anim)
      .field("lion_Anim", &GameManager::lion_Anim)
      .field("blast", &GameManager::blast)
      .field("Levels", &GameManager::Levels)
      .field("num", &GameManager::num)
      .field("activeLevel", &GameManager::activeLevel)
      .field("activePlayer", &GameManager::activePlayer)
      .field("playerPosition", &GameManager::playerPosition)
      .field("levelStats", &GameManager::levelStats)
      .field("healthbar", &GameManager::healthbar)
      .field("gameOver", &GameManager::gameOver)
      .field("deadOnce", &GameManager::deadOnce)
      .field("isTransforming", &GameManager::isTransforming)
      .field("player_num", &GameManager::player_num)
      .field("levelNo", &GameManager::levelNo)
      .field("playerHealth", &GameManager::playerHealth)
      .field("targetTime", &GameManager::targetTime)
      .field("randomPoints", &GameManager::randomPoints)
      .field("alwaysActiveEnemies", &GameManager::alwaysActiveEnemies)
      .field("enemyCounter", &GameManager::enemyCounter)
      .field("randomEnemy", &GameManager::randomEnemy)
      .field("spawnPoints", &GameManager::spawnPoints)
      .field("spawnedEnemy", &GameManager::spawnedEnemy)
      .field("enemies", &GameManager::enemies)
      .field("FlyingEnemy", &GameManager::FlyingEnemy)
      .field("CarSpawnAi", &GameManager::CarSpawnAi)
      .field("minimap", &GameManager::minimap)
      .field("transformAudio", &GameManager::transformAudio)
      .field("myAudio", &GameManager::myAudio)
      .field("levelnotext", &GameManager::levelnotext)
      .field("levelcompletesound", &GameManager::levelcompletesound)
      .field("levelfailedsound", &GameManager::levelfailedsound)
      .field("playertotalHealth", &GameManager::playertotalHealth)
      .field("healthEffect", &GameManager::healthEffect)
      .field("healthinfo", &GameManager::healthinfo)
      .field("Levelinfopanel", &GameManager::Levelinfopanel)
      .field("Levelinfopaneltext", &GameManager::Levelinfopaneltext)
      .field("mode", &GameManager::mode)
      .field("custom", &GameManager::custom)
      .field("levelbar", &GameManager::levelbar)
      .field("freemodebar", &GameManager::freemodebar)
      .field("transformBtn", &GameManager::transformBtn)
      .field("spawnOnce", &GameManager::spawnOnce)
      .field("spawnCounter", &GameManager::spawnCounter)
      .field("spOnce", &GameManager::spOnce)
      .field("healthvalue", &GameManager::healthvalue)
      .field("sound", &GameManager::sound)
      .field("source", &GameManager::source)
      .field("cheetapower", &GameManager::cheetapower)
      .field("messagetext", &GameManager::messagetext)
      .field("messageprompt", &GameManager::messageprompt);
  // Delayed calls use these names: "SpawnEnemy" in StartLevel, and "StopWarning" and
  // "hidehealtheffect" in the health code. Renaming an op means changing the strings passed to
  // invoke too, which the compiler does not check.
  r.op("StartLevel", &GameManager::StartLevel)
      .op("SP_Player", &GameManager::SP_Player)
      .op("MacRobotMode", &GameManager::MacRobotMode)
      .op("DragonMode", &GameManager::DragonMode)
      .op("CarMode", &GameManager::CarMode)
      .op("LionMode", &GameManager::LionMode)
      .op("Transformation", &GameManager::Transformation)
      .op("SpawnEnemy", &GameManager::SpawnEnemy)
      .op("SpawnEnemyOnce", &GameManager::SpawnEnemyOnce)
      .op("CheckSpawnRand", &GameManager::CheckSpawnRand)
      .op("SpawnEnemyCarAi", &GameManager::SpawnEnemyCarAi)
      .op("ReducePlayerHealth", &GameManager::ReducePlayerHealth)
      .op("HealthCheck", &GameManager::HealthCheck)
      .op("AddHealth", &GameManager::AddHealth)
      .op("UseHealth", &GameManager::UseHealth)
      .op("hidehealtheffect", &GameManager::hidehealtheffect)
      .op("healthpickupsound", &GameManager::healthpickupsound)
      .op("StopWarning", &GameManager::StopWarning)
      .op("ActivateObjectiveBox", &GameManager::ActivateObjectiveBox)
      .op("Promptmessage", &GameManager::Promptmessage)
      .op("Hidepromptmessage", &GameManager::Hidepromptmessage)
      .op("HideInfoPanel", &GameManager::HideInfoPanel);
  r.singleton(&GameManager::instance);
}

}  // namespace ironshift
