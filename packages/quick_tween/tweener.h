#pragma once
// The second tween package: one runner per world drives every tween, so a caller starts one
// with a call and forgets it:
//
//   Tweener::of(world).scale(panel, {0, 0, 0}, 0.5f).setOnComplete([h] { if (h) h->close(); });
//
// A tween counts game time (standing still while the time scale is 0) unless told to ignore
// the time scale; it is dropped, without its completion, when its object is destroyed or
// its tweens are cancelled. A completion callback that refers to a component should hold a
// handle and check it, since the component may be gone by then.

#include <cstdint>
#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "core/handle.h"
#include "core/subsystem.h"
#include "tween/ease.h"

namespace engine {
class World;
class Object;
}  // namespace engine

namespace quicktween {

class Tweener;

// The tween just started, to set its options on; it does nothing once the tween is over.
class TweenRef {
 public:
  TweenRef(Tweener& owner, std::uint64_t id) : owner_(&owner), id_(id) {}
  TweenRef& setEase(tween::Ease ease);
  TweenRef& setDelay(float seconds);
  TweenRef& setIgnoreTimeScale(bool ignore);
  TweenRef& setOnComplete(std::function<void()> done);
  std::uint64_t id() const { return id_; }

 private:
  Tweener* owner_;
  std::uint64_t id_;
};

class Tweener : public engine::Subsystem {
 public:
  explicit Tweener(engine::World& world) : world_(world) {}
  // The world's runner; throws engine::Error when the package is not installed.
  static Tweener& of(engine::World& world);

  // Eases `target`'s local scale from what it is when the tween starts to `to` over `seconds`
  // (linear unless told otherwise). Throws engine::Error, naming the object, for a negative
  // time.
  TweenRef scale(engine::Object& target, const glm::vec3& to, float seconds);
  // Drops every tween of `target` where it stands, without completions.
  void cancel(const engine::Object& target);
  bool isTweening(const engine::Object& target) const;
  std::size_t count() const { return tweens_.size(); }

  // Step 7 of the frame, with the animators.
  void animate(float dt) override;

 private:
  friend class TweenRef;
  struct Tween {
    std::uint64_t id = 0;
    engine::Handle<engine::Object> target;
    glm::vec3 from{1.0f}, to{1.0f};
    float duration = 0;
    float delay = 0;
    tween::Ease ease = tween::Ease::Linear;
    bool ignoreTimeScale = false;
    bool started = false;
    double elapsed = 0;
    std::int64_t startFrame = 0;  // the frame it was started in counts nothing
    std::function<void()> onComplete;
  };
  Tween* find(std::uint64_t id);

  engine::World& world_;
  std::vector<Tween> tweens_;
  std::uint64_t nextId_ = 1;
};

// Adds the runner to the world.
void installQuickTween(engine::World& world);

}  // namespace quicktween
