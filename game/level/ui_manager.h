#pragma once
// The in-level interface: pays kill points into the wallet, decides the win, shows the win,
// lose, pause and loading dialogs, records progress on a win and loads the next scene. It
// also switches the control sets of the forms and mutes the level's sounds.

#include <memory>
#include <string>
#include <vector>

#include "core/handle.h"
#include "level/platform.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "scene/object.h"
#include "scene/scene_manager.h"
#include "schedule/routine.h"
#include "ui/text.h"

namespace ironshift {

class UIManager : public engine::Component {
 public:
  using ObjectRef = engine::Handle<engine::Object>;

  ObjectRef playerControls;
  std::vector<ObjectRef> missile;  // launchers with a seeking switch
  // The interface of the scene that woke last.
  static engine::Handle<UIManager> instance;
  std::vector<ObjectRef> Controls;  // 0 robot, 1 dragon, 2 car
  ObjectRef PauseDialouge, LoadingDialouge, WinDialouge, LoseDialouge;
  ObjectRef Next;
  int currentPoints = 0;
  int kills = 0;  // kill reports received this level (for the balance report)
  engine::Handle<engine::Text> gainedPTS, freemodePTS, totalPTS;
  std::shared_ptr<engine::LoadOperation> asyncOperation;
  ClipRef loseAud;
  std::vector<SourceRef> stopAudios;
  int mode = 0;
  std::vector<ObjectRef> players;
  // The robot's combat component (for its victory pose); any component with a
  // "Victoryanimation" operation serves.
  engine::Handle<engine::Component> playercotroller;
  bool iscomplete = false;
  ObjectRef victoryImg;
  engine::Handle<engine::Text> totalcoins;
  ObjectRef levelcompletehurdle;
  std::vector<ObjectRef> hidecanvas;
  std::vector<ClipRef> voiceover;

  // --- Kills and the win ---
  void AddToReward(int enemyPoints);
  // A kill of an enemy that comes back: also a voice-over and a replacement 7 s later.
  void AddToReward(int enemyPoints, int spawnvalue);
  void ShowLevelPoints();
  void PlayerVictory();
  void WinDelay();
  void LoseDelay();
  void WinAnimationDelay() { GameOverUI(true); }
  // The robot's victory pose, for a scene event.
  void victoryanim() { platform::callIfPresent(playercotroller.get(), "Victoryanimation"); }
  void LoseTimeDelay() { timeover(); }
  // The win (true) or lose (false) dialog.
  void GameOverUI(bool result);
  // The level clock ran out.
  void timeover();
  // The win dialog has opened: the level is over and no loss may follow.
  bool won() const { return winShown_; }
  void UnlockLevel();
  void VoiceOverSOunds();

  // --- Dialog buttons ---
  void Pause();
  void Resume();
  void Restart();
  void Menu();
  void NextLevel();
  // Shows the loading dialog and loads the scene in the background.
  void Loading(const std::string& sceneName);

  // --- Switches for the rest of the level ---
  void MissileLaunch(bool launch);
  void DisableAllControls();
  void EnableRobotControls();
  void EnableCrocControls();
  void EnablercccanvasControls();
  void StopAllAudios();
  void ResumeAllAudios();
  // The replacement routine of a counted kill.
  void SpawnEnemy(int value);

  // The first-frame step (hide bars and controls, golds in the points label). Runs once,
  // before the level controller's own first frame fills the HUD.
  void prepareLevelUi();

  void onWake() override;
  void onFirstFrame() override { prepareLevelUi(); }

  static void reflect(engine::Reflector<UIManager>& r);

 private:
  engine::Routine loadingRoutine(std::string sceneName);
  engine::Routine spawnEnemyRoutine(int value);
  void checkTarget();
  void setPlayersMuted(bool muted);

  bool uiPrepared_ = false;
  bool victoryScheduled_ = false;
  bool winShown_ = false;
};

}  // namespace ironshift
