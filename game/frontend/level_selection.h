#pragma once
// The level panel of the main menu: three pages of level buttons, the chosen level saved under
// the mode's key, and the game scene loaded behind a loading dialog whose bar follows the load.
// It also starts free mode.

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
#include "ui/button.h"
#include "ui/image.h"

namespace ironshift {

class LevelSelection : public engine::Component {
 public:
  using ObjectRef = engine::Handle<engine::Object>;

  // The panel that woke last.
  static engine::Handle<LevelSelection> instance;

  std::vector<ObjectRef> levelBtns;  // button i is level i + 1
  std::vector<ObjectRef> BtnText;
  std::vector<ObjectRef> BtnHover;
  ObjectRef Selectbtn;
  std::vector<ObjectRef> levelbags;  // the three pages
  int bagindex = 0;
  engine::Handle<engine::Button> leftbtn, rightbtn;
  ObjectRef LoadingDailog;
  engine::Handle<engine::Image> LoadingFiller;
  ObjectRef LoadingDailog_freemode;
  engine::Handle<engine::Image> LoadingFiller_freemode;
  std::shared_ptr<engine::LoadOperation> asyncLevelLoad, asyncLevelLoad_freemode;
  int mode = 0;
  SourceRef myAudio;
  ClipRef ClickSound, ClickSound_2;

  void UnlockLevels() { openAllLevels(); }
  void UnlockLevels_MechRobot() { openAllLevels(); }
  void UnlockLevels_Custom() { openAllLevels(); }
  // `levelNo` is the 1-based number on the button.
  void SelectLevel(int levelNo);
  void PlayLevel();
  void FreeMode();
  void BackToMenu();
  void Left();
  void Right();
  void PlayClickSound();

  void onWake() override { instance = this; }
  void onFirstFrame() override;
  void onPhysicsStep() override;

  static void reflect(engine::Reflector<LevelSelection>& r);

 private:
  void openAllLevels();
  void showPage(int page);
  engine::Routine Loading(std::string LevelName);
  engine::Routine Loading_FreeMode(std::string LevelName);
};

}  // namespace ironshift
