#pragma once
// Advances every enabled animator of an active object by the game's frame time, in frame
// step 7. Animators join when they are enabled and leave when disabled.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/handle.h"
#include "core/subsystem.h"

namespace engine {

class Animator;

class AnimationSystem : public Subsystem {
 public:
  void add(Animator& a);
  void remove(Animator& a);
  // The animators that will advance next frame.
  size_t count() const;

  void animate(float dt) override;

  // The record scenario scripts read: names of animation events fired since the last mark.
  void noteEvent(const std::string& function) { fired_.insert(function); }
  bool eventFired(std::string_view function) const { return fired_.find(function) != fired_.end(); }
  void markRecord() { fired_.clear(); }

 private:
  std::vector<Handle<Animator>> animators_;
  std::set<std::string, std::less<>> fired_;
  bool iterating_ = false;
};

}  // namespace engine
