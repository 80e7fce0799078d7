#pragma once
// Scenes by name or build index, loaded at once or over several frames. A load replaces the
// current scene at the end of the frame; objects kept across loads stay.

#include <memory>
#include <string>
#include <vector>

#include "schedule/routine.h"

namespace engine {

class World;
class Object;
class SceneBuilder;

// The progress of an asynchronous load; routines can wait for `isDone`.
struct LoadOperation {
  std::string scene;
  float progress = 0;    // 0–1
  bool isDone = false;   // the new scene's objects have woken
  std::string error;     // set when the load failed; the current scene stays
};

namespace wait {
// Until an asynchronous load has switched scenes (or failed). Keep the operation in a local
// of the routine: `auto op = scenes.loadAsync("GamePlay"); co_await wait::sceneLoaded(*op);`
inline Awaiter sceneLoaded(const LoadOperation& op) {
  return until([&op] { return op.isDone || !op.error.empty(); });
}
}  // namespace wait

class SceneManager {
 public:
  explicit SceneManager(World& world);
  ~SceneManager();

  // The build order: content/scenes/build.json, {"scenes": ["Splash", "MainMenu", ...]}.
  void readBuildOrder();
  const std::vector<std::string>& buildOrder() const { return buildOrder_; }
  int buildIndexOf(const std::string& name) const;

  // Reads and builds the scene now (throwing Error on bad data, with the current scene left
  // as it is) and switches to it at the end of this frame.
  void load(const std::string& name);
  void load(int buildIndex);
  // Builds the scene over the next frames; switches at the end of the frame it completes.
  std::shared_ptr<LoadOperation> loadAsync(const std::string& name);
  std::shared_ptr<LoadOperation> loadAsync(int buildIndex);
  // Builds a scene from JSON text (named `label` in errors) and switches to it now. For
  // tests and tools; throws Error on bad data without touching the current scene.
  void loadFromText(const std::string& label, const std::string& text);

  const std::string& activeName() const { return active_; }
  int activeIndex() const { return buildIndexOf(active_); }
  bool switchPending() const;

  // Frame step 10: advances an asynchronous load, applies a pending switch.
  void endOfFrame();

 private:
  const std::string& nameAt(int index) const;
  std::string fileOf(const std::string& name) const;
  void activate(const std::string& name, SceneBuilder& builder);

  World& world_;
  std::vector<std::string> buildOrder_;
  std::string active_;
  struct Pending;
  std::unique_ptr<Pending> pending_;
};

}  // namespace engine
