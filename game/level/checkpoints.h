#pragma once
// A chain of checkpoints the player is led through, one shown at a time, with an arrow that
// points at the current one.

#include <functional>
#include <utility>
#include <vector>

#include "core/handle.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "scene/object.h"

namespace ironshift {

// Turns its object towards a target after every frame, at once or gradually.
class LookAtTargetController : public engine::Component {
 public:
  engine::Handle<engine::Object> Target;
  bool smooth = false;
  float damping = 0;

  void onAfterFrame() override;

  static void reflect(engine::Reflector<LookAtTargetController>& r) {
    r.field("Target", &LookAtTargetController::Target)
        .field("smooth", &LookAtTargetController::smooth)
        .field("damping", &LookAtTargetController::damping);
  }
};

// One checkpoint: touching its trigger raises its callback.
class Checkpoint : public engine::Component {
 public:
  // The parameterless callback; subscribers are told apart by a key.
  class Callback {
   public:
    void add(const void* key, std::function<void()> fn) { subscribers_.emplace_back(key, std::move(fn)); }
    void remove(const void* key) {
      std::erase_if(subscribers_, [key](const auto& s) { return s.first == key; });
    }
    bool empty() const { return subscribers_.empty(); }
    bool has(const void* key) const {
      for (const auto& s : subscribers_)
        if (s.first == key) return true;
      return false;
    }
    // Calls a copy of the list, so a subscriber may unsubscribe while it runs.
    void raise() const {
      auto copy = subscribers_;
      for (const auto& s : copy) s.second();
    }

   private:
    std::vector<std::pair<const void*, std::function<void()>>> subscribers_;
  };

  Callback CheckpointActivated;

  void onTriggerEnter(engine::Collider& other) override;

  static void reflect(engine::Reflector<Checkpoint>&) {}
};

class CheckpointController : public engine::Component {
 public:
  std::vector<engine::Handle<Checkpoint>> CheckpointsList;
  engine::Handle<LookAtTargetController> Arrow;
  engine::Handle<Checkpoint> CurrentCheckpoint;
  int CheckpointId = 0;

  // Makes `checkpoint` the one to reach: the only one shown and the one the arrow points at.
  void SetCurrentCheckpoint(Checkpoint* checkpoint);
  // The current checkpoint was touched: on to the next, or done after the last.
  void CheckpointActivated();

  void onFirstFrame() override;
  void onDestroy() override;

  static void reflect(engine::Reflector<CheckpointController>& r) {
    r.field("CheckpointsList", &CheckpointController::CheckpointsList)
        .field("Arrow", &CheckpointController::Arrow)
        .field("CurrentCheckpoint", &CheckpointController::CurrentCheckpoint)
        .field("CheckpointId", &CheckpointController::CheckpointId);
    r.op("CheckpointActivated", &CheckpointController::CheckpointActivated);
  }

 private:
  void unsubscribe();
};

}  // namespace ironshift
