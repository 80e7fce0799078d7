/*
 * Switches the main menu between panels by turning scene objects on and off. No current panel is
 * recorded: an operation names the objects it hides and the ones it shows. The two choosing
 * screens work in two steps, where a hover call stores a number and lights its highlight, and a
 * select call then acts on the stored number. The chosen mode and custom form go to the
 * preferences, and the level list, reached through LevelSelection's static handle, is told which
 * levels to open. Waking claims the shared instance, and the first frame resets the time scale and
 * shows the menu.
 */
#include "frontend/mianmenu_uimanager.h"

#include "core/world.h"
#include "frontend/level_selection.h"
#include "frontend/menu_platform.h"
#include "level/scene_helpers.h"
#include "progress/progress_keys.h"
#include "store/preference_store.h"

namespace ironshift {

engine::Handle<MianmenuUimanager> MianmenuUimanager::instance;

void MianmenuUimanager::onWake() {
  // Only an empty handle is filled, so a second menu that wakes while it is set does not replace
  // the first.
  if (!instance) instance = this;
  platform::setListenerVolume(world(), 1);
}

void MianmenuUimanager::onFirstFrame() {
  // A level left paused or in slow motion must not carry into the menu.
  menu::setTimeScale(world(), 1);
  // Going through the button's own operation puts the panels in a known state whatever the scene
  // had active, and also plays the click sound once as the menu opens.
  Main_Menu();
  platform::progressionStart(world(), "MainMenu");
}

void MianmenuUimanager::click() { menu::playClick(*this, ClickSound); }

void MianmenuUimanager::Main_Menu() {
  click();
  // The custom panel goes too: left open, it would cover the menu.
  for (const auto& o :
       {levelSelection, robotSelection, robotSelectionStore, ModeSelection, characterSelection, CustomSelection,
        sceneSelection})
    setActive(o, false);
  setActive(Mainmenu, true);
  setActive(cutscene, true);
}

void MianmenuUimanager::Robot_Selection() {
  click();
  for (const auto& o : {Mainmenu, levelSelection, cutscene, ModeSelection}) setActive(o, false);
  for (const auto& o : {robotSelection, characterSelection, robotSelectionStore}) setActive(o, true);
}

void MianmenuUimanager::Mode_Selection() {
  click();
  for (const auto& o : {Mainmenu, cutscene, levelSelection, robotSelection, robotSelectionStore, CustomSelection,
                        characterSelection, sceneSelection})
    setActive(o, false);
  setActive(ModeSelection, true);
  // The select buttons stay hidden until a hover call shows them. The stored numbers are not reset
  // here, so hiding the buttons is what makes the player choose again on each visit.
  setActive(Selectbtn, false);
  setActive(Selectadvancedbtn, false);
}

void MianmenuUimanager::Classic_Mode(int mode) {
  click();
  for (const auto& o : {Mainmenu, robotSelection, robotSelectionStore, characterSelection, cutscene, ModeSelection})
    setActive(o, false);
  setActive(levelSelection, true);
  auto& prefs = world().prefs();
  // The mode has to be stored before the read below, which decides the levels to open. It is
  // stored as passed: a value that is neither kClassic nor kMechRobot still shows the level panel
  // but leaves the list as it was.
  prefs.setInt(keys::kMode, mode);
  // The level list follows the mode as saved.
  const int saved = prefs.getInt(keys::kMode, 0);
  // There may be no level selection yet; the mode is then saved and the panel shown, and no
  // unlocking is asked for.
  if (LevelSelection* levels = LevelSelection::instance.get()) {
    if (saved == kMechRobot)
      levels->UnlockLevels_MechRobot();
    else if (saved == kClassic)
      levels->UnlockLevels();
  }
}

void MianmenuUimanager::Custom_Selection() {
  click();
  for (const auto& o : {Mainmenu, robotSelection, robotSelectionStore, characterSelection}) setActive(o, false);
  setActive(CustomSelection, true);
  // This settles only the mode. The form within it is chosen afterwards and arrives through
  // CustomMode_Selection.
  world().prefs().setInt(keys::kMode, kCustom);
}

void MianmenuUimanager::CustomMode_Selection(int custom) {
  click();
  for (const auto& o : {robotSelection, ModeSelection, robotSelectionStore, characterSelection}) setActive(o, false);
  setActive(levelSelection, true);
  if (LevelSelection* levels = LevelSelection::instance.get()) levels->UnlockLevels_Custom();
  // The form has a key of its own, so saving it leaves the mode under kMode untouched.
  world().prefs().setInt(keys::kCustom, custom);
}

void MianmenuUimanager::Level_Selection_2() {
  // The custom panel stays under the custom levels; back on the menu it must not cover it.
  for (const auto& o :
       {levelSelection, robotSelection, ModeSelection, robotSelectionStore, characterSelection, CustomSelection})
    setActive(o, false);
  setActive(cutscene, true);
  setActive(Mainmenu, true);
  // Turns the icons that ExitGame hides back on.
  setActiveAll(iconad, true);
}

void MianmenuUimanager::SelectMode_Hover(int mode) {
  menu::playClick(*this, ClickSound_2);
  modenumber = mode;
  // Clearing all the highlights first leaves at most one lit. Mode 2 lights index 2; a negative
  // mode lights none, because the guard stops the cast from turning -1 into a huge index.
  setActiveAll(SelectHover, false);
  if (mode >= 0) setActiveAt(SelectHover, static_cast<size_t>(mode), true);
  setActive(Selectbtn, true);
}

void MianmenuUimanager::SelectMode() {
  // Acts on the number SelectMode_Hover stored last. Free mode switches no panel here and is
  // handed to the level selection, if there is one. A number outside the four cases does nothing.
  switch (modenumber) {
    case kClassic: Classic_Mode(kClassic); break;
    case kMechRobot: Classic_Mode(kMechRobot); break;
    case kCustom: Custom_Selection(); break;
    case kFreeMode:
      if (LevelSelection* levels = LevelSelection::instance.get()) levels->FreeMode();
      break;
    default: break;
  }
}

// The same steps as SelectMode_Hover, but with a separate number, highlight list and button, so
// choosing a form does not overwrite the chosen mode.
void MianmenuUimanager::customMode_Hover(int mode) {
  menu::playClick(*this, ClickSound_2);
  advancednumber = mode;
  setActiveAll(SelectadvancedHover, false);
  if (mode >= 0) setActiveAt(SelectadvancedHover, static_cast<size_t>(mode), true);
  setActive(Selectadvancedbtn, true);
}

void MianmenuUimanager::SelectCustomMode() {
  menu::playClick(*this, ClickSound_2);
  // Only forms 0 to 2 go on: a stored 3 or -1 plays the sound and changes nothing. For a valid
  // form CustomMode_Selection adds its own click.
  if (advancednumber >= 0 && advancednumber <= 2) CustomMode_Selection(advancednumber);
}

void MianmenuUimanager::ExitGame() {
  setActive(Exitpanel, true);
  setActiveAll(iconad, false);
}

void MianmenuUimanager::close() { setActive(Exitpanel, false); }
void MianmenuUimanager::ExitYes() { menu::quitGame(world()); }
void MianmenuUimanager::RewardedVideopanel() { setActive(rewardevideopanel, true); }

void MianmenuUimanager::Scene_Selection() {
  click();
  for (const auto& o : {Mainmenu, cutscene}) setActive(o, false);
  setActive(sceneSelection, true);
}

void MianmenuUimanager::Settings_Panel() {
  click();
  // The settings lie over whatever is open: neither opening nor closing them touches another
  // panel, so the screen beneath comes back as it was.
  setActive(settingsPanel, true);
}

void MianmenuUimanager::Settings_Close() {
  click();
  setActive(settingsPanel, false);
}

void MianmenuUimanager::MoreBtn() {
  click();
  menu::openAddress(world(), moreGamesAddress);
}

void MianmenuUimanager::Rateus() {
  click();
  menu::openAddress(world(), rateUsAddress);
}

void MianmenuUimanager::RoyalRobotAd() { menu::openAddress(world(), royalRobotAddress); }

void MianmenuUimanager::reflect(engine::Reflector<MianmenuUimanager>& r) {
  // The registered names are plain strings, so renaming a member in C++ does not rename it here. A
  // new field has to be added to this chain to be registered.
  r.field("Mainmenu", &MianmenuUimanager::Mainmenu)
      .field("cutscene", &MianmenuUimanager::cutscene)
      .field("ModeSelection", &MianmenuUimanager::ModeSelection)
      .field("CustomSelection", &MianmenuUimanager::CustomSelection)
      .field("levelSelection", &MianmenuUimanager::levelSelection)
      .field("robotSelection", &MianmenuUimanager::robotSelection)
      .field("characterSelection", &MianmenuUimanager::characterSelection)
      .field("robotSelectionStore", &MianmenuUimanager::robotSelectionStore)
      .field("Exitpanel", &MianmenuUimanager::Exitpanel)
      .field("rewardevideopanel", &MianmenuUimanager::rewardevideopanel)
      .field("settingsPanel", &MianmenuUimanager::settingsPanel)
      .field("sceneSelection", &MianmenuUimanager::sceneSelection)
      .field("iconad", &MianmenuUimanager::iconad)
      .field("SelectHover", &MianmenuUimanager::SelectHover)
      .field("Selectbtn", &MianmenuUimanager::Selectbtn)
      .field("modenumber", &MianmenuUimanager::modenumber)
      .field("SelectadvancedHover", &MianmenuUimanager::SelectadvancedHover)
      .field("Selectadvancedbtn", &MianmenuUimanager::Selectadvancedbtn)
      .field("advancednumber", &MianmenuUimanager::advancednumber)
      .field("ClickSound", &MianmenuUimanager::ClickSound)
      .field("ClickSound_2", &MianmenuUimanager::ClickSound_2)
      .field("moreGamesAddress", &MianmenuUimanager::moreGamesAddress)
      .field("rateUsAddress", &MianmenuUimanager::rateUsAddress)
      .field("royalRobotAddress", &MianmenuUimanager::royalRobotAddress);
  // showexitpanel is registered next to ExitGame and runs the same code, so either name opens the
  // exit dialog.
  r.op("Main_Menu", &MianmenuUimanager::Main_Menu)
      .op("Robot_Selection", &MianmenuUimanager::Robot_Selection)
      .op("Mode_Selection", &MianmenuUimanager::Mode_Selection)
      .op("Classic_Mode", &MianmenuUimanager::Classic_Mode)
      .op("Custom_Selection", &MianmenuUimanager::Custom_Selection)
      .op("CustomMode_Selection", &MianmenuUimanager::CustomMode_Selection)
      .op("Level_Selection_2", &MianmenuUimanager::Level_Selection_2)
      .op("SelectMode_Hover", &MianmenuUimanager::SelectMode_Hover)
      .op("SelectMode", &MianmenuUimanager::SelectMode)
      .op("customMode_Hover", &MianmenuUimanager::customMode_Hover)
      .op("SelectCustomMode", &MianmenuUimanager::SelectCustomMode)
      .op("ExitGame", &MianmenuUimanager::ExitGame)
      .op("showexitpanel", &MianmenuUimanager::showexitpanel)
      .op("close", &MianmenuUimanager::close)
      .op("ExitYes", &MianmenuUimanager::ExitYes)
      .op("RewardedVideopanel", &MianmenuUimanager::RewardedVideopanel)
      .op("Scene_Selection", &MianmenuUimanager::Scene_Selection)
      .op("Settings_Panel", &MianmenuUimanager::Settings_Panel)
      .op("Settings_Close", &MianmenuUimanager::Settings_Close)
      .op("MoreBtn", &MianmenuUimanager::MoreBtn)
      .op("Rateus", &MianmenuUimanager::Rateus)
      .op("RoyalRobotAd", &MianmenuUimanager::RoyalRobotAd);
  // Registers the same static handle that onWake fills.
  r.singleton(&MianmenuUimanager::instance);
}

}  // namespace ironshift
