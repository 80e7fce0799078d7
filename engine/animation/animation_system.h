#pragma once
// Advances every enabled animator of an active object by the game's frame time, in frame
// step 7. Animators join when they are enabled and leave when disabled.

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

 private:
  std::vector<Handle<Animator>> animators_;
  bool iterating_ = false;
};

}  // namespace engine
