#pragma once
// The screens between the first screen, the menu and the alternate game scene: the start-up
// screen, a loading screen whose bar fills at a fixed rate, and the short wait before
// "GameScene".

#include "core/handle.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "schedule/routine.h"
#include "ui/slider.h"

namespace ironshift {

// Waits, then loads the scene of build index `mNextScene`.
class StartNextScene : public engine::Component {
 public:
  int mNextScene = 1;
  float mPlaySceneInSeconds = 6;

  void onFirstFrame() override { startRoutine(playNextScene()); }

  static void reflect(engine::Reflector<StartNextScene>& r) {
    r.field("mNextScene", &StartNextScene::mNextScene).field("mPlaySceneInSeconds", &StartNextScene::mPlaySceneInSeconds);
  }

 private:
  engine::Routine playNextScene();
};

// Fills its bar by 0.01 a frame (scaled by the time scale), then loads the scene that follows
// it in the build order 2.5 s after the bar is full.
class LoadingScene : public engine::Component {
 public:
  engine::Handle<engine::Slider> loading;
  bool isCalled = false;

  void LoadingNextScene();

  void onFirstFrame() override;
  void onFrame() override;

  static void reflect(engine::Reflector<LoadingScene>& r) {
    r.field("loading", &LoadingScene::loading).field("isCalled", &LoadingScene::isCalled);
    r.op("LoadingNextScene", &LoadingScene::LoadingNextScene);
  }
};

// Loads "GameScene" 2 s after it starts.
class loading2 : public engine::Component {
 public:
  void LoadingScene();

  void onFirstFrame() override;

  static void reflect(engine::Reflector<loading2>& r) { r.op("LoadingScene", &loading2::LoadingScene); }
};

}  // namespace ironshift
