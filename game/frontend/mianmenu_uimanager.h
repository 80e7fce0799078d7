#pragma once
// The main menu: switches between its panels (menu, robot selection, modes, custom forms,
// levels, exit dialog) and records the chosen mode. Every operation is a button's.

#include <string>
#include <vector>

#include "core/handle.h"
#include "level/platform.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "scene/object.h"

namespace ironshift {

class MianmenuUimanager : public engine::Component {
 public:
  using ObjectRef = engine::Handle<engine::Object>;

  // The first menu to wake.
  static engine::Handle<MianmenuUimanager> instance;

  ObjectRef Mainmenu, cutscene, ModeSelection, CustomSelection, levelSelection;
  ObjectRef robotSelection, characterSelection, robotSelectionStore;
  ObjectRef Exitpanel, rewardevideopanel;
  ObjectRef settingsPanel;   // sound, music volume and quality
  ObjectRef sceneSelection;  // the two maps, the second bought with golds
  std::vector<ObjectRef> iconad;
  std::vector<ObjectRef> SelectHover;  // one per mode 0–3
  ObjectRef Selectbtn;
  int modenumber = 0;
  std::vector<ObjectRef> SelectadvancedHover;  // one per custom form 0–2
  ObjectRef Selectadvancedbtn;
  int advancednumber = 0;
  ClipRef ClickSound, ClickSound_2;
  // Store pages, settings of the build.
  std::string moreGamesAddress, rateUsAddress, royalRobotAddress;

  void Main_Menu();
  void Robot_Selection();
  void Mode_Selection();
  // Classic (0) or mech robot (1): saves the mode and opens its levels.
  void Classic_Mode(int mode);
  void Custom_Selection();
  void CustomMode_Selection(int custom);
  // Back from the level panel to the main menu.
  void Level_Selection_2();

  void SelectMode_Hover(int mode);
  void SelectMode();
  void customMode_Hover(int mode);
  void SelectCustomMode();

  void ExitGame();
  void showexitpanel() { ExitGame(); }
  void close();
  void ExitYes();
  void RewardedVideopanel();
  void Scene_Selection();
  void Settings_Panel();
  void Settings_Close();
  void MoreBtn();
  void Rateus();
  void RoyalRobotAd();

  void onWake() override;
  void onFirstFrame() override;

  static void reflect(engine::Reflector<MianmenuUimanager>& r);

 private:
  void click();
};

}  // namespace ironshift
