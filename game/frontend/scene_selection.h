#pragma once
// The scene (map) selection: the first scene is open, the second is bought once for 20000
// golds; and the arrows that page between the two scene panels.

#include <string>
#include <vector>

#include "core/handle.h"
#include "level/platform.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "scene/object.h"
#include "ui/button.h"

namespace ironshift {

class SceneSelection : public engine::Component {
 public:
  using ObjectRef = engine::Handle<engine::Object>;

  // The screen that woke last.
  static engine::Handle<SceneSelection> instance;

  std::vector<engine::Handle<engine::Button>> SceneBtn;
  int unlockScenes = 0;
  int totalGOld = 0;
  ObjectRef pricebutton, unlockDialogue, NoUnlockLevelDialogue, watchvideo;
  ClipRef ClickSound;

  void Buttoninteractable();
  void UnlockLevelCheck();
  void DecreaseCoin();
  // "unlock", "yes" or "no" from the purchase dialogs.
  void ButtonClick(const std::string& btnName);
  void ShowRewardedVideoPanel();
  void RewardedVideo();
  void AdsSuccessPanel();

  void onWake() override { instance = this; }
  void onFirstFrame() override;

  static void reflect(engine::Reflector<SceneSelection>& r);

 private:
  void click();
};

class changepanel : public engine::Component {
 public:
  std::vector<engine::Handle<engine::Object>> scenepanel;
  int vindex = 0;

  // "rght" or "lft".
  void SceneClick(const std::string& click);

  void onFrame() override;

  static void reflect(engine::Reflector<changepanel>& r) {
    r.field("scenepanel", &changepanel::scenepanel).field("vindex", &changepanel::vindex);
    r.op("SceneClick", &changepanel::SceneClick);
  }
};

}  // namespace ironshift
