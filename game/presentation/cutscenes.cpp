/*
 * Runs the intro as timed shots and cycles the ship level's shots. cutscene1 hides everything,
 * then Shots steps through cameras and panels 0 to 2 and stops there; Cutscenejumpcall::Jump
 * brings on the fourth camera and, after a delay, Finish the fourth panel. They reach the intro
 * through cutscene1::instance, and without one they leave out its shots. Skipping goes through
 * NextScene when there is an intro and otherwise loads the same scene directly.
 */
#include "presentation/cutscenes.h"

#include "core/world.h"
#include "input/input.h"
#include "level/platform.h"
#include "log/log.h"
#include "scene/object.h"
#include "scene/scene_manager.h"

namespace ironshift {

engine::Handle<cutscene1> cutscene1::instance;

namespace {
constexpr float kFirstShotSeconds = 2.0f;
constexpr float kSecondShotSeconds = 2.5f;
constexpr float kFinalPanelDelay = 2.5f;
constexpr size_t kShipShots = 3;
}  // namespace

// An index past the end or an empty entry is ignored, so a scene with fewer cameras or panels
// still plays through.
void cutscene1::show(const std::vector<engine::Handle<engine::Object>>& list, size_t i, bool on) {
  if (i < list.size() && list[i]) list[i]->setActive(on);
}

void cutscene1::onWake() {
  if (!instance) instance = this;
  platform::setListenerVolume(world(), 1.0f);
}

void cutscene1::onFirstFrame() {
  for (auto& o : cam1)
    if (o) o->setActive(false);
  for (auto& o : panel)
    if (o) o->setActive(false);
  // Started only after everything is hidden, or the first shot would be switched off again.
  startRoutine(Shots());
}

engine::Routine cutscene1::Shots() {
  show(cam1, 0, true);
  show(panel, 0, true);
  co_await engine::wait::seconds(kFirstShotSeconds);
  show(cam1, 0, false);
  show(cam1, 1, true);
  show(panel, 0, false);
  show(panel, 1, true);
  co_await engine::wait::seconds(kSecondShotSeconds);
  show(cam1, 1, false);
  // Reached 4.5 s after the start (2.0 + 2.5); this shot has no time limit and stays until Jump
  // replaces its camera.
  show(cam1, 2, true);
  show(panel, 1, false);
  show(panel, 2, true);
  // Now the player's jump.
}

void cutscene1::NextScene() { world().scenes().load("GamePlay"); }

void Cutscenejumpcall::onFirstFrame() { platform::setListenerVolume(world(), 1.0f); }

void Cutscenejumpcall::Jump() {
  if (_robot) _robot->setTrigger("jump");
  if (cutscene1* intro = cutscene1::instance.get()) {
    cutscene1::show(intro->cam1, 2, false);
    cutscene1::show(intro->cam1, 3, true);
  }
  invoke("Finish", kFinalPanelDelay);
}

void Cutscenejumpcall::Finish() {
  if (cutscene1* intro = cutscene1::instance.get()) cutscene1::show(intro->panel, 3, true);
}

void SkipCutscene::onFrame() {
  if (engine::Input::getButtonDown("SkipCutscene")) Skip();
}

void SkipCutscene::Skip() {
  // One load, however many presses reach it before the scene goes.
  if (skipped_) return;
  skipped_ = true;
  if (cutscene1* intro = cutscene1::instance.get()) intro->NextScene();
  else world().scenes().load("GamePlay");
}

void CutsceneLauncher::Play() { world().scenes().load(scene); }

void Cutscenecontroller_ShipLevel::onEnable() {
  // A shot held no time would spin the cycle within one frame for ever.
  bool usable = cutscene.size() >= kShipShots && time.size() >= kShipShots;
  // Stops at the first time that is not positive; testing usable first also keeps time[i] from
  // being read when the list is too short.
  for (size_t i = 0; usable && i < kShipShots; ++i) usable = time[i] > 0;
  if (!usable) {
    engine::log::error("Cutscenecontroller_ShipLevel on {}: needs three shots and three positive times", object().path());
    return;
  }
  // Two cycles at once would fight over which shot is active, so an earlier one is stopped and the
  // new one starts from shot 0.
  if (cycle_.lock()) stopRoutine(cycle_);
  cycle_ = startRoutine(Cycle());
}

void Cutscenecontroller_ShipLevel::onDisable() {
  // Disabling the component alone would leave its routine running.
  if (cycle_.lock()) stopRoutine(cycle_);
}

void Cutscenecontroller_ShipLevel::showOnly(size_t shot) {
  // Hides the whole list, including entries beyond the three that are cycled, so a shot left on in
  // the scene cannot stay visible.
  for (auto& o : cutscene)
    if (o) o->setActive(false);
  cutscene1::show(cutscene, shot, true);
}

engine::Routine Cutscenecontroller_ShipLevel::Cycle() {
  // The times checked when it was enabled; a later edit waits for the next enable.
  const std::vector<float> held(time.begin(), time.begin() + kShipShots);
  for (;;) {
    for (size_t shot = 0; shot < kShipShots; ++shot) {
      showOnly(shot);
      co_await engine::wait::seconds(held[shot]);
    }
  }
}

}  // namespace ironshift
