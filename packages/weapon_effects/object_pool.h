#pragma once
// The weapon-effects package's object pool. Shots, muzzle flashes, impact effects and other
// short-lived copies of a template are taken from the pool and handed back instead of being
// made and destroyed each time.
//
// A template takes part when its root carries a PoolObject. Without an ObjectPool in the
// scene, or for templates without a PoolObject, spawn() makes a new copy and despawn()
// destroys it, so callers never need to know which way it went.
//
// A copy taken again from the pool is activated, not woken: components that must start fresh
// (hit points, timers, velocities) reset themselves when enabled.

#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "core/handle.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "scene/template.h"

namespace engine {
class World;
}  // namespace engine

namespace weapons {

// Marks an object as pooled; `source` is the template it belongs to (set by the pool on the
// copies it makes; a pooled object placed in a scene may name it itself).
class PoolObject : public engine::Component {
 public:
  std::shared_ptr<engine::Template> source;
  bool inPool = false;  // parked, inactive, waiting to be taken again

  // Hands the object back: parked in its pool, or deactivated when no pool takes it.
  void ReturnToPool();

  static void reflect(engine::Reflector<PoolObject>& r) {
    r.field("source", &PoolObject::source).field("inPool", &PoolObject::inPool);
    r.op("ReturnToPool", &PoolObject::ReturnToPool);
  }
};

// The scene's pool manager (one per scene; the last to wake is `instance`).
class ObjectPool : public engine::Component {
 public:
  static engine::Handle<ObjectPool> instance;

  int capacity = 64;  // parked copies kept per template; more handed back are destroyed

  // A copy of `tmpl` at the pose, parked one reused when there is one.
  engine::Object& take(const std::shared_ptr<engine::Template>& tmpl, const glm::vec3& position,
                       const glm::quat& rotation);
  // Parks a pooled object (deactivated, kept for its template). False when it is not pooled
  // or its template's shelf is full; the caller then disposes of it.
  bool park(engine::Object& object);
  // Makes `count` parked copies of `tmpl` ahead of need.
  void prewarm(const std::shared_ptr<engine::Template>& tmpl, int count);
  // Parked copies of `tmpl` still alive.
  int parkedCount(const std::shared_ptr<engine::Template>& tmpl) const;

  void onWake() override;

  static void reflect(engine::Reflector<ObjectPool>& r) {
    r.field("capacity", &ObjectPool::capacity);
    r.singleton(&ObjectPool::instance);
  }

 private:
  std::unordered_map<const engine::Template*, std::vector<engine::Handle<engine::Object>>> shelves_;
};

// A copy of `tmpl` at the pose: from the scene's pool when there is one and the template is
// pooled, otherwise a new instance.
engine::Object& spawn(engine::World& world, const std::shared_ptr<engine::Template>& tmpl, const glm::vec3& position,
                      const glm::quat& rotation);
// The end of a spawned object: back to its pool when it is pooled and the pool takes it,
// otherwise destroyed at the end of the frame.
void despawn(engine::Object& object);

}  // namespace weapons
