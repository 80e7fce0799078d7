#pragma once
// The alternate menu of "GameScene": its own panels (menu, weapon and mode selection, the level
// list, the exit dialog, the rewarded-video panels and the on-screen controls), the alternate
// level list, and the exit dialog on the back key.

#include <string>
#include <vector>

#include "core/handle.h"
#include "level/platform.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "scene/object.h"
#include "ui/button.h"

namespace ironshift {

class UIManagerCustom : public engine::Component {
 public:
  using ObjectRef = engine::Handle<engine::Object>;

  // The first to wake.
  static engine::Handle<UIManagerCustom> instance;

  ObjectRef mainMenu, WeaponSelection, ModeSelection, levelSelection, exitGameDialague, watchvideo,
      Rewarded_VideoPanel, Succesfully_Watched, Control_freak;
  ClipRef ClickSound;
  int next = 0;
  // Store pages and the privacy policy, settings of the build (an empty one opens nothing).
  std::string moreGamesAddress, rateUsAddress, privacyPolicyAddress;

  void MainMenu();
  void LevelSelection();
  void BackToMain();
  void VehicleBack() { BackToMain(); }
  void VehicleSelection();
  void PlayButton() { VehicleSelection(); }
  void ModeSelecion();
  void LevelBack();
  void ExitGame();
  void ExitNo();
  void ExitYes();
  void MoreBtn();
  void RateUs();
  void PrivacyPolicy();
  void ShowRewardedVideoPanel();
  void RewardedVideo();
  void RewardedPanel();
  void hideRewardedPanel();
  void AdsSuccessPanel();

  void onWake() override;
  void onFirstFrame() override;

  static void reflect(engine::Reflector<UIManagerCustom>& r);

 private:
  void click();
};

// The level list of "GameScene": entries open up to "UnlockLevel"; a choice saves "Level" and
// reloads the scene behind a loading overlay.
class LevelSelectionCustom : public engine::Component {
 public:
  std::vector<engine::Handle<engine::Button>> levels;
  int unlockLevels = 0;
  engine::Handle<engine::Object> loding;
  ClipRef ClickSound;

  void ClickEvents(int name);
  void loading();
  void NextLevel();

  void onFirstFrame() override;
  void onFrame() override;

  static void reflect(engine::Reflector<LevelSelectionCustom>& r);
};

// Shows the exit dialog when the back key goes down.
class ExitScreen : public engine::Component {
 public:
  engine::Handle<engine::Object> exitGameDialague;

  void ExitYes();
  void ExitNo();

  void onFirstFrame() override;
  void onFrame() override;

  static void reflect(engine::Reflector<ExitScreen>& r) {
    r.field("exitGameDialague", &ExitScreen::exitGameDialague);
    r.op("ExitYes", &ExitScreen::ExitYes).op("ExitNo", &ExitScreen::ExitNo);
  }
};

}  // namespace ironshift
