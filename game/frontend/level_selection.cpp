/*
 * Runs the level panel, from paging and picking a level to loading the game scene. SelectLevel
 * writes the choice to the preferences, and PlayLevel passes on only a scene name, so the choice
 * has to be saved before the load. Loads run as routines that show a dialog and wait, while
 * onPhysicsStep copies their progress into the bars. Normal and free-mode loads each have their
 * own dialog, bar and operation.
 */
#include "frontend/level_selection.h"

#include "core/world.h"
#include "frontend/menu_platform.h"
#include "level/scene_helpers.h"
#include "log/log.h"
#include "progress/progress_keys.h"
#include "store/preference_store.h"

namespace ironshift {

engine::Handle<LevelSelection> LevelSelection::instance;

namespace {
// Counted from 0, so 2 is the third page. It is not derived from `levelbags`; adding a page means
// changing both.
constexpr int kLastPage = 2;

void setInteractable(const engine::Handle<engine::Object>& o, bool on) {
  if (!o) return;
  if (auto* b = o->getComponent<engine::Button>()) b->interactable = on;
}

// After a failed load the dialog goes away again, so the menu stays usable.
void dropDialogIfFailed(const engine::LoadOperation& op, const engine::Handle<engine::Object>& dialog) {
  // An empty error text means the load succeeded, and the dialog stays up.
  if (op.error.empty()) return;
  engine::log::error("LevelSelection: loading {} failed: {}", op.scene, op.error);
  setActive(dialog, false);
}
}  // namespace

void LevelSelection::onFirstFrame() {
  mode = world().prefs().getInt(keys::kMode, 0);
  setActiveAll(BtnHover, false);
  if (leftbtn) leftbtn->interactable = false;
  showPage(0);
  // Hidden until SelectLevel has stored a choice.
  setActive(Selectbtn, false);
  // A time scale left slowed or stopped by the scene before would otherwise carry over into the
  // menu.
  menu::setTimeScale(world(), 1);
}

// Hides all pages before showing one, so two are never left showing together. It does not check
// the range itself; Left and Right keep the page within 0 to kLastPage.
void LevelSelection::showPage(int page) {
  setActiveAll(levelbags, false);
  bagindex = page;
  setActiveAt(levelbags, static_cast<size_t>(page), true);
}

// Opens the buttons of this panel only and saves nothing, so the unlock has to be called again for
// a newly created panel.
void LevelSelection::openAllLevels() {
  for (const auto& b : levelBtns) setInteractable(b, true);
  setActiveAll(BtnText, true);
}

void LevelSelection::SelectLevel(int levelNo) {
  menu::playClick(*this, ClickSound);
  auto& prefs = world().prefs();
  // Read again because the preference may have changed since the first frame, and the mode decides
  // which key receives the level.
  mode = prefs.getInt(keys::kMode, 0);
  setActive(Selectbtn, true);
  setActiveAll(BtnHover, false);
  // The check comes before the cast, since 0 - 1 would turn into a huge index.
  if (levelNo >= 1) setActiveAt(BtnHover, static_cast<size_t>(levelNo - 1), true);
  // The number is stored counted from 0: button 3 lights hover 2 and saves 2. A mode without a key
  // saves nothing.
  if (auto key = currentLevelKey(mode)) prefs.setInt(*key, levelNo - 1);
}

void LevelSelection::PlayLevel() { startRoutine(Loading("GamePlay")); }

void LevelSelection::FreeMode() {
  // Saved before the load starts, so the game scene opens in free mode whatever came before.
  world().prefs().setInt(keys::kMode, kFreeMode);
  menu::playClick(*this, ClickSound);
  setActive(LoadingDailog_freemode, true);
  startRoutine(Loading_FreeMode("GamePlay"));
}

void LevelSelection::BackToMenu() {
  platform::play(myAudio);
  startRoutine(Loading("MainMenu"));
}

void LevelSelection::Left() {
  if (bagindex <= 0) return;
  menu::playClick(*this, ClickSound_2);
  showPage(bagindex - 1);
}

void LevelSelection::Right() {
  if (bagindex >= kLastPage) return;
  menu::playClick(*this, ClickSound_2);
  showPage(bagindex + 1);
  if (leftbtn) leftbtn->interactable = true;
}

void LevelSelection::PlayClickSound() { platform::play(myAudio); }

// The name is taken by value because the routine outlives the call; a reference to the caller's
// temporary string would dangle after the wait.
engine::Routine LevelSelection::Loading(std::string LevelName) {
  setActive(LoadingDailog, true);
  asyncLevelLoad = world().scenes().loadAsync(LevelName);
  // The local copy keeps this operation alive across the wait, even if a second call puts another
  // one in the member.
  auto op = asyncLevelLoad;
  co_await engine::wait::sceneLoaded(*op);
  dropDialogIfFailed(*op, LoadingDailog);
}

engine::Routine LevelSelection::Loading_FreeMode(std::string LevelName) {
  setActive(LoadingDailog_freemode, true);
  asyncLevelLoad_freemode = world().scenes().loadAsync(LevelName);
  auto op = asyncLevelLoad_freemode;
  co_await engine::wait::sceneLoaded(*op);
  dropDialogIfFailed(*op, LoadingDailog_freemode);
}

// An operation stays in its member after it is set, so its bar is refreshed on every later step
// too.
void LevelSelection::onPhysicsStep() {
  auto fill = [](const std::shared_ptr<engine::LoadOperation>& op, const engine::Handle<engine::Image>& filler) {
    if (!op) return;
    if (filler)
      filler->fillAmount = op->progress;
    else
      engine::log::info("Async not loaded!");
  };
  fill(asyncLevelLoad, LoadingFiller);
  fill(asyncLevelLoad_freemode, LoadingFiller_freemode);
}

void LevelSelection::reflect(engine::Reflector<LevelSelection>& r) {
  r.field("levelBtns", &LevelSelection::levelBtns)
      .field("BtnText", &LevelSelection::BtnText)
      .field("BtnHover", &LevelSelection::BtnHover)
      .field("Selectbtn", &LevelSelection::Selectbtn)
      .field("levelbags", &LevelSelection::levelbags)
      .field("bagindex", &LevelSelection::bagindex)
      .field("leftbtn", &LevelSelection::leftbtn)
      .field("rightbtn", &LevelSelection::rightbtn)
      .field("LoadingDailog", &LevelSelection::LoadingDailog)
      .field("LoadingFiller", &LevelSelection::LoadingFiller)
      .field("LoadingDailog_freemode", &LevelSelection::LoadingDailog_freemode)
      .field("LoadingFiller_freemode", &LevelSelection::LoadingFiller_freemode)
      .field("mode", &LevelSelection::mode)
      .field("myAudio", &LevelSelection::myAudio)
      .field("ClickSound", &LevelSelection::ClickSound)
      .field("ClickSound_2", &LevelSelection::ClickSound_2);
  r.op("UnlockLevels", &LevelSelection::UnlockLevels)
      .op("UnlockLevels_MechRobot", &LevelSelection::UnlockLevels_MechRobot)
      .op("UnlockLevels_Custom", &LevelSelection::UnlockLevels_Custom)
      .op("SelectLevel", &LevelSelection::SelectLevel)
      .op("PlayLevel", &LevelSelection::PlayLevel)
      .op("FreeMode", &LevelSelection::FreeMode)
      .op("BackToMenu", &LevelSelection::BackToMenu)
      .op("Left", &LevelSelection::Left)
      .op("Right", &LevelSelection::Right)
      .op("PlayClickSound", &LevelSelection::PlayClickSound);
  r.singleton(&LevelSelection::instance);
}

}  // namespace ironshift
