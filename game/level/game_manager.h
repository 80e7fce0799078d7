#pragma once
// The level controller: wakes with the game scene, reads the saved choices, shows the robot
// and on its first frame starts the level of the saved mode and index. It also carries the
// enemy waves, the player's health and the objective and prompt messages.

#include <memory>
#include <string>
#include <vector>

#include "core/handle.h"
#include "level/platform.h"
#include "minimap/minimap.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "scene/object.h"
#include "scene/template.h"
#include "schedule/routine.h"
#include "ui/image.h"
#include "ui/text.h"

namespace ironshift {

class LevelStats;

class GameManager : public engine::Component {
 public:
  using ObjectRef = engine::Handle<engine::Object>;

  ObjectRef trackpad;
  ObjectRef bars;
  std::vector<ObjectRef> canvas;  // 0 robot controls, 1 HUD of every form, 2 robot and lion
  ObjectRef generalUI;
  ObjectRef rcc_Canvas;
  ObjectRef dragon_canvas, lion_canvas, MacRobotCanvas;
  ObjectRef dragonCamera, mainCamera, rcc_Camera, lion_Camera;
  // The controller of the scene that woke last.
  static engine::Handle<GameManager> instance;
  // The instance, unless it is gone or its scene is being unloaded.
  static GameManager* live();
  engine::Handle<engine::Image> warning;
  ObjectRef robotPlayer;
  ObjectRef Pantherplayer;
  ObjectRef carPlayer;
  ObjectRef lionPlayer;
  ObjectRef MacRobotPlayer;
  ObjectRef MacRobotController;
  ObjectRef transformAnim, car_T_Anim, lion_Anim;
  std::shared_ptr<engine::Template> blast;
  ObjectRef Levels;
  int num = 0;
  ObjectRef activeLevel;
  ObjectRef activePlayer;
  ObjectRef playerPosition;
  engine::Handle<LevelStats> levelStats;
  engine::Handle<engine::Image> healthbar;
  bool gameOver = false;
  bool deadOnce = true;
  bool isTransforming = false;
  int player_num = 0;
  int levelNo = 0;
  float playerHealth = 100;
  float targetTime = 0;
  std::vector<int> randomPoints;
  int alwaysActiveEnemies = 0;
  int enemyCounter = 0;
  int randomEnemy = 0;
  ObjectRef spawnPoints;
  std::vector<ObjectRef> spawnedEnemy;
  std::vector<std::shared_ptr<engine::Template>> enemies;
  std::vector<std::shared_ptr<engine::Template>> FlyingEnemy;
  std::vector<ObjectRef> CarSpawnAi;
  engine::Handle<engine::Minimap> minimap;  // follows the active form
  std::vector<ClipRef> transformAudio;
  SourceRef myAudio;
  engine::Handle<engine::Text> levelnotext;
  ObjectRef levelcompletesound, levelfailedsound;
  engine::Handle<engine::Text> playertotalHealth;
  std::vector<ObjectRef> healthEffect;
  ObjectRef healthinfo;
  ObjectRef Levelinfopanel;
  engine::Handle<engine::Text> Levelinfopaneltext;
  int mode = 0, custom = 0;
  ObjectRef levelbar, freemodebar;
  std::vector<ObjectRef> transformBtn;
  bool spawnOnce = true;
  int spawnCounter = 0;
  bool spOnce = false;
  int healthvalue = 0;
  ClipRef sound;
  SourceRef source;
  ClipRef cheetapower;
  engine::Handle<engine::Text> messagetext;
  ObjectRef messageprompt;

  // --- Level start ---
  void StartLevel();
  // Moves the active form to a random player spawn point.
  void SP_Player();
  void MacRobotMode();
  void DragonMode();
  void CarMode();
  void LionMode();

  // --- Transformations ---
  // Starts change `player` (0 robot->dragon, 1 back, 2 robot->car, 3 back, 4 robot->lion, 5 back).
  void Transformation(int player);
  // Shows the new form `time` seconds of game time later.
  engine::Routine Conversion(float time);

  // --- Enemy waves ---
  // The first wave; later calls add one enemy and keep one enemy robot alive from then on.
  void SpawnEnemy();
  // One replacement enemy at a random spawn point (`spawnValue` is not used).
  void SpawnEnemyOnce(int spawnValue);
  // Whether no wave slot holds that spawn point.
  bool CheckSpawnRand(int randspawn) const;
  // One flying enemy at a random car marker.
  void SpawnEnemyCarAi();

  // --- Player health ---
  // The one way to hurt the player.
  void ReducePlayerHealth(float damage);
  void HealthCheck();
  void AddHealth();
  void UseHealth();
  void hidehealtheffect();
  void healthpickupsound();
  void StopWarning();

  // --- Messages ---
  // Opens the objective box and types `message` into it.
  void ActivateObjectiveBox(const std::string& message);
  // The typing routine.
  engine::Routine Typer(std::string instruction);
  // Shows a one-line prompt for 2.5 s.
  void Promptmessage(const std::string& message);
  void Hidepromptmessage();
  // The objective box's close button: the first wave follows 2 s later.
  void HideInfoPanel();

  void onWake() override;
  void onFirstFrame() override;

  static void reflect(engine::Reflector<GameManager>& r);

 private:
  void showPackCount(int count);
};

}  // namespace ironshift
