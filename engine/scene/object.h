#pragma once
// A scene object: name, tag, layer, active flag, transform, children and components.
// Objects are owned by their parent (roots by the world); everything else holds Handles.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "core/handle.h"
#include "reflect/value.h"
#include "scene/transform.h"

namespace engine {

class Component;
class World;
struct TypeInfo;
struct DeferredChildren;

class Object : public Tracked {
 public:
  Object(World& world, std::string name);
  ~Object() override;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  // On a live object the world's tag index follows.
  void setTag(std::string t);
  bool compareTag(std::string_view t) const { return tag_ == t; }
  int layer() const { return layer_; }
  void setLayer(int l) { layer_ = l; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Activation wakes and enables what it reaches; deactivation disables and ends routines.
  void setActive(bool on);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  Object* parent() const { return parent_; }
  // Children kept as data (an entry's "deferChildren") are built on the first look into them.
  size_t childCount() const {
    if (deferred_) buildDeferredChildren();
    return children_.size();
  }
  Object* child(size_t i) const {
    if (deferred_) buildDeferredChildren();
    return i < children_.size() ? children_[i].get() : nullptr;
  }
  // Moves the object under `newParent` (null: to the scene root), keeping its world pose
  // unless asked not to.
  void setParent(Object* newParent, bool keepWorldPose = true);
  // A descendant by a relative path of names ("Arm/Hand").
  Object* find(std::string_view relativePath) const;
  // "/Root/Child/Grandchild".
  std::string path() const;
  bool isDescendantOf(const Object& other) const;
  // Place among its parent's children (or the world's roots); npos when it is in neither.
  size_t siblingIndex() const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  template <typename T> T* getComponent() const;
  template <typename T> std::vector<T*> getComponents() const;
  template <typename T> T* getComponentInChildren(bool includeInactive = false) const;
  template <typename T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
  template <typename T> T* getComponentInParent() const;
  Component* getComponent(const TypeInfo& type) const;

  // Adds a component of a registered type; on a live, active object it wakes at once.
  template <typename T> T& addComponent();
  Component& addComponent(const TypeInfo& type);
  Component& addComponentOfType(std::type_index type);

  // Calls the operation `op` on every component of this object that has it; returns how
  // many had it. Arguments are converted as for scripts.
  int sendMessage(std::string_view op, std::span<const Value> args = {});

  World& world() const { return *world_; }
  bool keptAcrossLoads() const { return kept_; }
  void setKeptAcrossLoads(bool k) { kept_ = k; }
  // Live objects are in the world's tree; template prototypes and staged scenes are not.
  bool live() const { return live_; }
  bool destroyPending() const { return destroyPending_; }

  // --- Engine bookkeeping. ---
  // The children built so far; looking at these builds nothing.
  std::vector<std::unique_ptr<Object>>& childrenStorage() { return children_; }
  const std::vector<std::unique_ptr<Object>>& builtChildren() const { return children_; }
  // Children still kept as data, built when the object first becomes active in the scene or
  // anything looks into them (scene/deferred_children.h).
  bool childrenDeferred() const { return deferred_ != nullptr; }
  const std::shared_ptr<const DeferredChildren>& deferredChildren() const { return deferred_; }
  void deferChildren(std::shared_ptr<const DeferredChildren> d);
  // Builds them now (a no-op when there are none); throws Error on bad data, leaving them kept.
  void buildDeferredChildren() const;
  // Components join and leave through these, so the callback mask below stays right.
  Component& adoptComponent(std::unique_ptr<Component> c);
  void eraseComponent(const Component& c);
  // Every callback bit that any of its components' types overrides (the world's contact
  // delivery asks this before looking at each component).
  unsigned componentCallbacks() const { return componentCallbacks_; }
  void setParentPointer(Object* p) { parent_ = p; }
  void setLiveFlag(bool l) { live_ = l; }
  void setActiveInHierarchyFlag(bool a) { activeInHierarchy_ = a; }
  void setActiveSelfFlag(bool a) { activeSelf_ = a; }
  void setDestroyPending(bool d) { destroyPending_ = d; }
  void noteSiblingIndex(size_t i) const { siblingIndex_ = i; }

 private:
  World* world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool live_ = false;
  bool kept_ = false;
  bool destroyPending_ = false;
  Transform transform_;
  Object* parent_ = nullptr;
  // A hint, checked on every read: lists that shift under it cost one scan, not a wrong answer.
  mutable size_t siblingIndex_ = 0;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  unsigned componentCallbacks_ = 0;
  std::shared_ptr<const DeferredChildren> deferred_;
};

// Calls `fn` on `root` and every descendant built so far, depth first (children still kept as
// data are not built for it).
template <typename F> void forEachInTree(Object& root, F&& fn) {
  fn(root);
  for (const auto& c : root.builtChildren()) forEachInTree(*c, fn);
}

template <typename T> T* Object::getComponent() const {
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <typename T> std::vector<T*> Object::getComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

template <typename T> T* Object::getComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_ && live_) return nullptr;
  if (T* t = getComponent<T>()) return t;
  for (size_t i = 0; i < childCount(); ++i)
    if (T* t = children_[i]->getComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <typename T> std::vector<T*> Object::getComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  if (!includeInactive && !activeInHierarchy_ && live_) return out;
  for (T* t : getComponents<T>()) out.push_back(t);
  for (size_t i = 0; i < childCount(); ++i)
    for (T* t : children_[i]->getComponentsInChildren<T>(includeInactive)) out.push_back(t);
  return out;
}

template <typename T> T* Object::getComponentInParent() const {
  for (const Object* o = this; o; o = o->parent_)
    if (T* t = o->getComponent<T>()) return t;
  return nullptr;
}

template <typename T> T& Object::addComponent() { return static_cast<T&>(addComponentOfType(typeid(T))); }

}  // namespace engine
