/*
 * Runs the purchase of the second map and the paging between map panels. ButtonClick drives the
 * purchase: "unlock" compares the balance with the price and opens one of two dialogs, and "yes"
 * pays, saves the unlock and refreshes the buttons. The lasting state is in the wallet and the
 * preferences; totalGOld and unlockScenes are copies, read again before they are used for a
 * decision. The paging component keeps only its own index and takes no part in the purchase.
 */
#include "frontend/scene_selection.h"

#include "core/world.h"
#include "frontend/menu_platform.h"
#include "level/scene_helpers.h"
#include "log/log.h"
#include "progress/progress_keys.h"
#include "progress/wallet.h"
#include "store/preference_store.h"

namespace ironshift {

engine::Handle<SceneSelection> SceneSelection::instance;

namespace {
constexpr int kScenePrice = 20000;
constexpr int kVideoReward = 200;
}  // namespace

void SceneSelection::click() { menu::playClick(*this, ClickSound); }

void SceneSelection::onFirstFrame() {
  totalGOld = wallet::golds(world());
  Buttoninteractable();
}

void SceneSelection::Buttoninteractable() {
  // Every button goes off first, so the loop below only has to open those in reach. A saved 0
  // enables index 0, a saved 1 enables indexes 0 and 1, and the size check stops a larger number
  // at the end of the list.
  for (const auto& b : SceneBtn)
    if (b) b->interactable = false;
  unlockScenes = world().prefs().getInt(keys::kUnlockScenes, 0);
  engine::log::info("Scene {}", unlockScenes);
  setActive(pricebutton, unlockScenes == 0);
  for (int i = 0; i <= unlockScenes && i < static_cast<int>(SceneBtn.size()); ++i)
    if (SceneBtn[static_cast<size_t>(i)]) SceneBtn[static_cast<size_t>(i)]->interactable = true;
}

void SceneSelection::UnlockLevelCheck() {
  totalGOld = wallet::golds(world());
  const bool enough = totalGOld >= kScenePrice;
  // One dialog is shown and the other hidden: 20000 golds offers the purchase, 19999 refuses it.
  setActive(NoUnlockLevelDialogue, !enough);
  setActive(unlockDialogue, enough);
}

void SceneSelection::DecreaseCoin() {
  // Checked again: the balance may have changed since the dialog opened, and a purchase must
  // never leave the wallet below zero.
  totalGOld = wallet::golds(world());
  if (totalGOld < kScenePrice) {
    setActive(NoUnlockLevelDialogue, true);
    return;
  }
  // Paying is a negative add, so 25000 golds become 5000. The unlock must be saved before the
  // refresh, which reads it back from the preferences.
  wallet::addGolds(world(), -kScenePrice);
  world().prefs().setInt(keys::kUnlockScenes, 1);
  Buttoninteractable();
}

void SceneSelection::ButtonClick(const std::string& btnName) {
  if (btnName == "unlock") {
    click();
    UnlockLevelCheck();
  } else if (btnName == "yes") {
    click();
    DecreaseCoin();
    // If DecreaseCoin refused, its dialog stays up, since only the purchase dialog closes here.
    setActive(unlockDialogue, false);
  } else if (btnName == "no") {
    click();
    setActive(NoUnlockLevelDialogue, false);
    setActive(unlockDialogue, false);
  }
}

void SceneSelection::ShowRewardedVideoPanel() {
  click();
  setActive(watchvideo, true);
}

void SceneSelection::RewardedVideo() {
  click();
  AdsSuccessPanel();
}

void SceneSelection::AdsSuccessPanel() {
  wallet::addGolds(world(), kVideoReward);
  setActive(watchvideo, false);
}

void SceneSelection::reflect(engine::Reflector<SceneSelection>& r) {
  r.field("SceneBtn", &SceneSelection::SceneBtn)
      .field("unlockScenes", &SceneSelection::unlockScenes)
      .field("totalGOld", &SceneSelection::totalGOld)
      .field("pricebutton", &SceneSelection::pricebutton)
      .field("unlockDialogue", &SceneSelection::unlockDialogue)
      .field("NoUnlockLevelDialogue", &SceneSelection::NoUnlockLevelDialogue)
      .field("watchvideo", &SceneSelection::watchvideo)
      .field("ClickSound", &SceneSelection::ClickSound);
  r.op("Buttoninteractable", &SceneSelection::Buttoninteractable)
      .op("UnlockLevelCheck", &SceneSelection::UnlockLevelCheck)
      .op("DecreaseCoin", &SceneSelection::DecreaseCoin)
      .op("ButtonClick", &SceneSelection::ButtonClick)
      .op("ShowRewardedVideoPanel", &SceneSelection::ShowRewardedVideoPanel)
      .op("RewardedVideo", &SceneSelection::RewardedVideo)
      .op("AdsSuccessPanel", &SceneSelection::AdsSuccessPanel);
  r.singleton(&SceneSelection::instance);
}

// Both directions wrap between indexes 0 and 1: "rght" from 1 gives 0, and "lft" from 0 gives 1.
// Other text leaves the index alone.
void changepanel::SceneClick(const std::string& click) {
  if (click == "rght")
    vindex = vindex + 1 > 1 ? 0 : vindex + 1;
  else if (click == "lft")
    vindex = vindex - 1 < 0 ? 1 : vindex - 1;
}

void changepanel::onFrame() {
  // Applied again each frame, so SceneClick only has to change the index.
  setActiveAll(scenepanel, false);
  if (vindex >= 0) setActiveAt(scenepanel, static_cast<size_t>(vindex), true);
}

}  // namespace ironshift
