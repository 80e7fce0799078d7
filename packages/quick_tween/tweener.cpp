/*
 * Runs scale tweens from one list per world. scale() appends a tween and returns a TweenRef, whose
 * setters look it up by id on each call, so they do nothing once it has left the list. animate()
 * advances the list, sweeps out finished tweens and those whose object is gone, then runs the
 * completions.
 */
#include "quick_tween/tweener.h"

#include <algorithm>
#include <memory>

#include "core/error.h"
#include "core/world.h"
#include "scene/object.h"
#include "scene/transform.h"

namespace quicktween {

TweenRef& TweenRef::setEase(tween::Ease ease) {
  if (auto* t = owner_->find(id_)) t->ease = ease;
  return *this;
}

TweenRef& TweenRef::setDelay(float seconds) {
  if (auto* t = owner_->find(id_)) t->delay = std::max(0.0f, seconds);
  return *this;
}

TweenRef& TweenRef::setIgnoreTimeScale(bool ignore) {
  if (auto* t = owner_->find(id_)) t->ignoreTimeScale = ignore;
  return *this;
}

TweenRef& TweenRef::setOnComplete(std::function<void()> done) {
  if (auto* t = owner_->find(id_)) t->onComplete = std::move(done);
  return *this;
}

Tweener& Tweener::of(engine::World& world) {
  auto* t = world.system<Tweener>();
  if (!t) throw engine::Error("the quick tween package is not installed in this world");
  return *t;
}

// Earlier tweens of the same target are kept; while two run together, the one added later writes
// the scale last and wins.
TweenRef Tweener::scale(engine::Object& target, const glm::vec3& to, float seconds) {
  if (seconds < 0)
    throw engine::Error(fmt::format("a scale tween on {}: its time {} is negative", target.path(), seconds));
  Tween t;
  t.id = nextId_++;
  t.target = &target;
  t.to = to;
  t.duration = seconds;
  t.startFrame = world_.time().frameCount;
  tweens_.push_back(std::move(t));
  return TweenRef(*this, tweens_.back().id);
}

void Tweener::cancel(const engine::Object& target) {
  std::erase_if(tweens_, [&](const Tween& t) { return t.target.get() == &target; });
}

bool Tweener::isTweening(const engine::Object& target) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [&](const Tween& t) { return t.target.get() == &target; });
}

// The pointer leads into the vector, so it holds only until a tween is added or removed.
Tweener::Tween* Tweener::find(std::uint64_t id) {
  auto it = std::find_if(tweens_.begin(), tweens_.end(), [&](const Tween& t) { return t.id == id; });
  return it == tweens_.end() ? nullptr : &*it;
}

void Tweener::animate(float dt) {
  const float realDt = world_.time().realDeltaTime;
  // Completions run after the pass: they may start or cancel tweens.
  std::vector<std::function<void()>> finished;
  for (Tween& t : tweens_) {
    engine::Object* o = t.target.get();
    if (!o || t.startFrame == world_.time().frameCount) continue;
    t.elapsed += t.ignoreTimeScale ? realDt : dt;
    if (t.elapsed < t.delay) continue;
    if (!t.started) {
      t.started = true;
      // Read after the delay, so scale changes made while waiting become the starting point.
      t.from = o->transform().localScale();
    }
    const double into = t.elapsed - t.delay;
    // With delay 1, duration 0.5 and elapsed 1.2, p is 0.4; a zero duration finishes at once.
    const float p = t.duration > 0 ? static_cast<float>(into / t.duration) : 1.0f;
    o->transform().setLocalScale(tween::easeBetween(t.ease, t.from, t.to, p));
    if (p >= 1.0f) {
      if (t.onComplete) finished.push_back(std::move(t.onComplete));
      // An empty handle marks the tween for the sweep below, since erasing here would upset the
      // loop.
      t.target.reset();
    }
  }
  std::erase_if(tweens_, [](const Tween& t) { return !t.target; });
  for (auto& done : finished) done();
}

void installQuickTween(engine::World& world) { world.addSystem(std::make_unique<Tweener>(world)); }

}  // namespace quicktween
