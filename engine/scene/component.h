#pragma once
// The base of every component. Each callback is optional; the comment on each says when it
// runs and what may be assumed there.

#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "core/handle.h"
#include "schedule/routine.h"

namespace engine {

class Object;
class Transform;
class World;
struct TypeInfo;
class Collider;

// What a collision callback learns of the other side.
struct Collision {
  Collider* collider = nullptr;   // the other collider
  Object* object = nullptr;       // its object (the body's object when the collider sits on a child)
  glm::vec3 point{0.0f};          // a contact point, in world space
  glm::vec3 normal{0.0f};
  glm::vec3 relativeVelocity{0.0f};
};

class Component : public Tracked {
 public:
  Component() = default;
  ~Component() override = default;

  Object& object() const { return *object_; }
  Transform& transform() const;
  World& world() const;
  const TypeInfo& type() const { return *type_; }
  const std::string& typeName() const;

  bool enabled() const { return enabled_; }
  // Enabling or disabling calls onEnable / onDisable while the object is active.
  void setEnabled(bool on);
  bool isActiveAndEnabled() const;

  // Once, the first time the object is active in the hierarchy (scene load, creation from a
  // template, or first activation). Every component of the scene or template exists, and
  // references in fields are set; other components may not have woken yet.
  virtual void onWake() {}
  // Each time the component becomes enabled while active; right after onWake the first time.
  virtual void onEnable() {}
  // Once, before the first physics-step or every-frame call, only while enabled. Every
  // component of the scene has woken.
  virtual void onFirstFrame() {}
  // Every physics step (0.02 s of game time) while enabled and active.
  virtual void onPhysicsStep() {}
  // Every frame while enabled and active.
  virtual void onFrame() {}
  // Every frame after animation; followers and look-at helpers run here.
  virtual void onAfterFrame() {}
  // When the component or its object stops being enabled and active.
  virtual void onDisable() {}
  // At the end of the frame in which it (or its object) was destroyed, after onDisable.
  virtual void onDestroy() {}

  // Contacts, after each physics step (see the physics world for the pairing rules).
  virtual void onCollisionEnter(const Collision&) {}
  virtual void onCollisionStay(const Collision&) {}
  virtual void onCollisionExit(const Collision&) {}
  virtual void onTriggerEnter(Collider&) {}
  virtual void onTriggerStay(Collider&) {}
  virtual void onTriggerExit(Collider&) {}

  // Delayed calls of a registered zero-argument operation; delays count game time.
  void invoke(std::string_view op, float delay);
  void invokeRepeating(std::string_view op, float delay, float interval);
  void cancelInvoke(std::string_view op);
  void cancelInvoke();
  bool isInvoking(std::string_view op) const;

  // Starts a routine owned by this component; its first step runs now.
  RoutineHandle startRoutine(Routine routine);
  void stopRoutine(const RoutineHandle& h);
  void stopAllRoutines();

  // Shorthands for the object's own components.
  template <typename T> T* getComponent() const;

  // --- Engine bookkeeping; game code does not call these. ---
  struct Internal {
    bool woken = false;
    bool started = false;
    bool enableNotified = false;  // onEnable ran and onDisable has not
    bool destroyPending = false;
    bool inCallLists = false;     // placed in the world's physics-step / frame / after-frame lists
    bool scheduled = false;       // has had a delayed call or a routine: only then are those searched
    unsigned liveSincePass = 0;   // the world's call-list pass during which it joined the live tree
  };
  Internal& internal() { return internal_; }
  void attach(Object* object, const TypeInfo* type) { object_ = object; type_ = type; }
  void setEnabledFlag(bool on) { enabled_ = on; }

 private:
  Object* object_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool enabled_ = true;
  Internal internal_;
};

}  // namespace engine

#include "scene/object.h"

namespace engine {
template <typename T> T* Component::getComponent() const { return object_->getComponent<T>(); }
}  // namespace engine
