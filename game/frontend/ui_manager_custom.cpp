/*
 * Holds three menu components that share no fields. The first switches panels on and off for its
 * buttons, and picks its opening panel from a one-shot flag in the preferences. The second enables
 * level buttons up to the saved progress and starts a level in stages: it saves the number, shows
 * a loading object after a short delay, then loads the game scene. The third opens an exit dialog
 * on Escape and quits or hides it on the answer.
 */
#include "frontend/ui_manager_custom.h"

#include "core/world.h"
#include "frontend/menu_platform.h"
#include "input/input.h"
#include "level/scene_helpers.h"
#include "progress/progress_keys.h"
#include "store/preference_store.h"

namespace ironshift {

engine::Handle<UIManagerCustom> UIManagerCustom::instance;

namespace {
// The highest level number ClickEvents saves; counting starts at 0, so there are fifteen.
constexpr int kLastCustomLevel = 14;
constexpr float kOverlayDelay = 0.1f;
// Counted from the click, like the overlay's delay, and not from the moment the overlay appears.
constexpr float kReloadDelay = 2.5f;
}  // namespace

void UIManagerCustom::onWake() {
  // A handle that is already set is kept, so a second manager waking does not take over.
  if (!instance) instance = this;
}

void UIManagerCustom::click() { menu::playClick(*this, ClickSound); }

void UIManagerCustom::onFirstFrame() {
  menu::setTimeScale(world(), 1);
  auto& prefs = world().prefs();
  // The flag is read and then cleared at once, so a saved 1 opens the level panel a single time.
  // The next start finds 0 and opens the main panel, unless the flag has been set again.
  next = prefs.getInt(keys::kNext, 0);
  prefs.setInt(keys::kNext, 0);
  if (next == 1)
    LevelSelection();
  else
    MainMenu();
}

void UIManagerCustom::MainMenu() {
  setActive(mainMenu, true);
  for (const auto& o : {levelSelection, Control_freak, WeaponSelection, ModeSelection, exitGameDialague, watchvideo})
    setActive(o, false);
}

void UIManagerCustom::LevelSelection() {
  click();
  click();
  setActive(levelSelection, true);
  for (const auto& o : {mainMenu, ModeSelection, WeaponSelection, Control_freak}) setActive(o, false);
}

void UIManagerCustom::BackToMain() {
  click();
  // Two switches are enough on the way back from the level panel, because LevelSelection has
  // already hidden the mode and weapon panels. MainMenu is the full reset and plays no click.
  setActive(mainMenu, true);
  setActive(levelSelection, false);
}

void UIManagerCustom::VehicleSelection() {
  click();
  for (const auto& o : {mainMenu, levelSelection, ModeSelection}) setActive(o, false);
  // These two go together: the operations that hide WeaponSelection hide Control_freak as well.
  // The reward panels hide Control_freak alone and leave the weapon panel active.
  setActive(WeaponSelection, true);
  setActive(Control_freak, true);
}

void UIManagerCustom::ModeSelecion() {
  click();
  setActive(ModeSelection, true);
  for (const auto& o : {mainMenu, WeaponSelection, Control_freak, levelSelection}) setActive(o, false);
}

void UIManagerCustom::LevelBack() {
  click();
  for (const auto& o : {mainMenu, WeaponSelection, levelSelection, Control_freak}) setActive(o, false);
}

void UIManagerCustom::ExitGame() {
  click();
  // The dialog opens over the current panel, which stays active, so ExitNo has nothing to restore.
  setActive(exitGameDialague, true);
}

void UIManagerCustom::ExitNo() {
  click();
  setActive(exitGameDialague, false);
}

void UIManagerCustom::ExitYes() {
  click();
  menu::quitGame(world());
}

void UIManagerCustom::MoreBtn() {
  click();
  menu::openAddress(world(), moreGamesAddress);
}

void UIManagerCustom::RateUs() {
  click();
  menu::openAddress(world(), rateUsAddress);
}

void UIManagerCustom::PrivacyPolicy() {
  click();
  menu::openAddress(world(), privacyPolicyAddress);
}

void UIManagerCustom::ShowRewardedVideoPanel() {
  click();
  setActive(watchvideo, true);
  setActive(Control_freak, false);
}

void UIManagerCustom::RewardedVideo() { click(); }

void UIManagerCustom::RewardedPanel() {
  click();
  setActive(Rewarded_VideoPanel, true);
  setActive(Control_freak, false);
}

void UIManagerCustom::hideRewardedPanel() {
  click();
  // Reverses both switches made by RewardedPanel.
  setActive(Rewarded_VideoPanel, false);
  setActive(Control_freak, true);
}

void UIManagerCustom::AdsSuccessPanel() {
  setActive(Succesfully_Watched, true);
  setActive(watchvideo, false);
}

void UIManagerCustom::reflect(engine::Reflector<UIManagerCustom>& r) {
  r.field("mainMenu", &UIManagerCustom::mainMenu)
      .field("WeaponSelection", &UIManagerCustom::WeaponSelection)
      .field("ModeSelection", &UIManagerCustom::ModeSelection)
      .field("levelSelection", &UIManagerCustom::levelSelection)
      .field("exitGameDialague", &UIManagerCustom::exitGameDialague)
      .field("watchvideo", &UIManagerCustom::watchvideo)
      .field("Rewarded_VideoPanel", &UIManagerCustom::Rewarded_VideoPanel)
      .field("Succesfully_Watched", &UIManagerCustom::Succesfully_Watched)
      .field("Control_freak", &UIManagerCustom::Control_freak)
      .field("ClickSound", &UIManagerCustom::ClickSound)
      .field("next", &UIManagerCustom::next)
      .field("moreGamesAddress", &UIManagerCustom::moreGamesAddress)
      .field("rateUsAddress", &UIManagerCustom::rateUsAddress)
      .field("privacyPolicyAddress", &UIManagerCustom::privacyPolicyAddress);
  r.op("MainMenu", &UIManagerCustom::MainMenu)
      .op("LevelSelection", &UIManagerCustom::LevelSelection)
      .op("BackToMain", &UIManagerCustom::BackToMain)
      .op("VehicleBack", &UIManagerCustom::VehicleBack)
      .op("VehicleSelection", &UIManagerCustom::VehicleSelection)
      .op("PlayButton", &UIManagerCustom::PlayButton)
      .op("ModeSelecion", &UIManagerCustom::ModeSelecion)
      .op("LevelBack", &UIManagerCustom::LevelBack)
      .op("ExitGame", &UIManagerCustom::ExitGame)
      .op("ExitNo", &UIManagerCustom::ExitNo)
      .op("ExitYes", &UIManagerCustom::ExitYes)
      .op("MoreBtn", &UIManagerCustom::MoreBtn)
      .op("RateUs", &UIManagerCustom::RateUs)
      .op("PrivacyPolicy", &UIManagerCustom::PrivacyPolicy)
      .op("ShowRewardedVideoPanel", &UIManagerCustom::ShowRewardedVideoPanel)
      .op("RewardedVideo", &UIManagerCustom::RewardedVideo)
      .op("RewardedPanel", &UIManagerCustom::RewardedPanel)
      .op("hideRewardedPanel", &UIManagerCustom::hideRewardedPanel)
      .op("AdsSuccessPanel", &UIManagerCustom::AdsSuccessPanel);
  r.singleton(&UIManagerCustom::instance);
}

void LevelSelectionCustom::onFirstFrame() {
  // All the buttons go off, then indexes 0 to unlockLevels go on: a saved 3 opens four levels, and
  // with nothing saved only the first opens. The size check covers a number beyond the list, and
  // empty slots are skipped.
  for (const auto& b : levels)
    if (b) b->interactable = false;
  unlockLevels = world().prefs().getInt(keys::kUnlockLevel, 0);
  for (int i = 0; i <= unlockLevels && i < static_cast<int>(levels.size()); ++i)
    if (levels[static_cast<size_t>(i)]) levels[static_cast<size_t>(i)]->interactable = true;
}

// Set every frame, so a pause or slow motion started elsewhere does not last while this component
// runs.
void LevelSelectionCustom::onFrame() { menu::setTimeScale(world(), 1); }

void LevelSelectionCustom::ClickEvents(int name) {
  if (name >= 0 && name <= kLastCustomLevel) {
    menu::playClick(*this, ClickSound);
    // The number has to be in the preferences before the load, because NextLevel passes on only a
    // scene name.
    world().prefs().setInt(keys::kLevel, name);
  }
  // Both delays start now: the overlay comes at 0.1 seconds and the load at 2.5, which leaves the
  // overlay about 2.4 seconds on screen first. The strings name the two methods below, so renaming
  // a method means changing its string too.
  invoke("loading", kOverlayDelay);
  invoke("NextLevel", kReloadDelay);
}

void LevelSelectionCustom::loading() { setActive(loding, true); }
void LevelSelectionCustom::NextLevel() { menu::loadScene(world(), "GameScene"); }

void LevelSelectionCustom::reflect(engine::Reflector<LevelSelectionCustom>& r) {
  r.field("levels", &LevelSelectionCustom::levels)
      .field("unlockLevels", &LevelSelectionCustom::unlockLevels)
      .field("loding", &LevelSelectionCustom::loding)
      .field("ClickSound", &LevelSelectionCustom::ClickSound);
  r.op("ClickEvents", &LevelSelectionCustom::ClickEvents)
      .op("loading", &LevelSelectionCustom::loading)
      .op("NextLevel", &LevelSelectionCustom::NextLevel);
}

// Starts with the dialog hidden, whatever state the scene gave it.
void ExitScreen::onFirstFrame() { setActive(exitGameDialague, false); }

void ExitScreen::onFrame() {
  // Escape only opens the dialog; pressing it again while the dialog is up changes nothing, and
  // closing is left to ExitNo.
  if (engine::Input::getKeyDown("Escape")) setActive(exitGameDialague, true);
}

void ExitScreen::ExitYes() { menu::quitGame(world()); }
void ExitScreen::ExitNo() { setActive(exitGameDialague, false); }

}  // namespace ironshift
