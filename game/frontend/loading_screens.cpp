/*
 * Moves between scenes after a wait or once a bar has filled, using a routine for one screen and
 * delayed calls by name for the others.
 */
#include "frontend/loading_screens.h"

#include "core/world.h"
#include "frontend/menu_platform.h"
#include "scene/scene_manager.h"

namespace ironshift {

namespace {
constexpr float kFillPerFrame = 0.01f;
constexpr float kFull = 0.99f;
constexpr float kNextSceneDelay = 2.5f;
constexpr float kGameSceneDelay = 2.0f;
}  // namespace

engine::Routine StartNextScene::playNextScene() {
  co_await engine::wait::seconds(mPlaySceneInSeconds);
  menu::loadScene(world(), mNextScene);
}

void LoadingScene::onFirstFrame() { menu::setTimeScale(world(), 1); }

void LoadingScene::onFrame() {
  if (!loading) return;
  // Counted in frames, not seconds: from 0 at time scale 1 the bar needs about 99 frames, and at
  // time scale 0 it stands still.
  loading->setValue(loading->value() + world().time().timeScale * kFillPerFrame);
  // `isCalled` keeps the later frames, where the bar is still full, from scheduling the load
  // again.
  if (loading->value() >= kFull && !isCalled) {
    invoke("LoadingNextScene", kNextSceneDelay);
    isCalled = true;
  }
}

void LoadingScene::LoadingNextScene() { menu::loadScene(world(), world().scenes().activeIndex() + 1); }

void loading2::onFirstFrame() {
  menu::setTimeScale(world(), 1);
  invoke("LoadingScene", kGameSceneDelay);
}

void loading2::LoadingScene() { menu::loadScene(world(), "GameScene"); }

}  // namespace ironshift
