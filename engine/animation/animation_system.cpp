#include "animation/animation_system.h"

#include <algorithm>

#include "animation/animator.h"

namespace engine {

void AnimationSystem::add(Animator& a) {
  for (const auto& h : animators_)
    if (h.get() == &a) return;
  animators_.emplace_back(&a);
}

void AnimationSystem::remove(Animator& a) {
  auto it = std::find_if(animators_.begin(), animators_.end(), [&a](const auto& h) { return h.get() == &a; });
  if (it == animators_.end()) return;
  // An event handler may switch an animator off mid-pass: leave a gap, close it after.
  if (iterating_) it->reset();
  else animators_.erase(it);
}

size_t AnimationSystem::count() const {
  return static_cast<size_t>(std::count_if(animators_.begin(), animators_.end(), [](const auto& h) { return bool(h); }));
}

void AnimationSystem::animate(float dt) {
  iterating_ = true;
  // Ones enabled during the pass start next frame.
  const size_t n = animators_.size();
  for (size_t i = 0; i < n; ++i) {
    Animator* a = animators_[i].get();
    if (a && a->isActiveAndEnabled()) a->advance(dt);
  }
  iterating_ = false;
  std::erase_if(animators_, [](const auto& h) { return !h; });
}

}  // namespace engine
