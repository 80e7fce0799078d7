#pragma once
// The world: the live object tree, the frame, time, delayed calls, routines, scenes, assets,
// the preference store and the subsystems. One per game run; components reach it through
// their object.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "core/call_lists.h"
#include "core/random.h"
#include "core/subsystem.h"
#include "core/time.h"
#include "reflect/asset_cache.h"
#include "reflect/type_registry.h"
#include "scene/component_index.h"
#include "scene/tag_index.h"
#include "schedule/delayed_calls.h"
#include "schedule/routine_scheduler.h"

namespace engine {

class Object;
class Component;
class PreferenceStore;
class SceneManager;
class Template;

struct WorldOptions {
  std::filesystem::path contentDir;
  std::uint64_t seed = 1;
};

class World {
 public:
  explicit World(WorldOptions options);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  TypeRegistry& types() { return types_; }
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  AssetCache& assets() { return assets_; }
  DelayedCalls& delayedCalls() { return delayed_; }
  RoutineScheduler& routines() { return routines_; }
  SceneManager& scenes() { return *scenes_; }
  PreferenceStore& prefs();
  // The store, or null before one is open (tools and tests that run without one).
  PreferenceStore* prefsIfOpen() { return prefs_.get(); }
  void setPrefs(std::unique_ptr<PreferenceStore> store);
  const std::filesystem::path& contentDir() const { return options_.contentDir; }

  // --- Objects ---
  // A new empty object, live at once (under `parent`, or as a root).
  Object& createObject(std::string name, Object* parent = nullptr);
  // A copy of `original` and its whole tree. References inside the copied tree point to the
  // copies; others stay. Wakes at once when active.
  Object& instantiate(const Object& original, const glm::vec3& position, const glm::quat& rotation,
                      Object* parent = nullptr);
  Object& instantiate(const Template& tmpl, const glm::vec3& position, const glm::quat& rotation,
                      Object* parent = nullptr);
  // Destroys at the end of the frame (after `delay` seconds of game time, if given).
  void destroy(Object& object, float delay = 0);
  void destroy(Component& component, float delay = 0);
  void keepAcrossLoads(Object& object);

  const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }
  // An object by path: "/Root/Child" (or without the leading slash).
  Object* find(std::string_view path) const;
  Object* findWithTag(std::string_view tag) const;
  std::vector<Object*> findAllWithTag(std::string_view tag) const;
  // Depth first, in scene order; children still kept as data are not built for it.
  void forEachObject(const std::function<void(Object&)>& fn) const;
  // Live components of a type, in scene order (inactive ones included: kept children are
  // built first).
  std::vector<Component*> componentsOf(const TypeInfo& type) const;
  // Builds the deferred children in the scene that may hold a component for which `holds`
  // is true (asked of one unattached instance of each type they would have). `query` names
  // the search: one made before and since no object was given kept children skips the walk.
  void buildDeferredHolding(std::type_index query, const std::function<bool(const Component&)>& holds) const;
  // An object was given kept children: the next search of each kind walks the scene again.
  void noteDeferredChildren() { ++deferredGeneration_; }
  template <typename T> std::vector<T*> findComponents() const;
  template <typename T> T* findComponent() const;
  // Only those on objects active in the hierarchy, in scene order. Builds nothing: an active
  // object never keeps children as data, so searching switched-off levels is not paid for.
  template <typename T> std::vector<T*> findActiveComponents() const;

  // --- The frame ---
  // Runs one whole frame; `realDeltaTime` is measured by the caller (1/60 s headless).
  void frame(float realDeltaTime);

  // --- Subsystems ---
  template <typename S> S& addSystem(std::unique_ptr<S> s) {
    S& ref = *s;
    systemsByType_[typeid(S)] = s.get();
    systems_.push_back(std::move(s));
    return ref;
  }
  template <typename S> S* system() const {
    auto it = systemsByType_.find(typeid(S));
    return it == systemsByType_.end() ? nullptr : static_cast<S*>(it->second);
  }
  const std::vector<std::unique_ptr<Subsystem>>& systems() const { return systems_; }

  // --- Engine bookkeeping ---
  // An off-scene copy of a tree with its field values, references inside it remapped.
  std::unique_ptr<Object> copyStaged(const Object& original);
  // Makes staged roots live together, then wakes them in order (a scene's objects all exist
  // before the first of them wakes).
  void adoptRoots(std::vector<std::unique_ptr<Object>> roots, const std::vector<bool>& kept);
  // Makes a staged tree live under `parent` (or as a root) and wakes what is active.
  Object& adopt(std::unique_ptr<Object> object, Object* parent, const glm::vec3* position = nullptr,
               const glm::quat* rotation = nullptr);
  // Makes `parent`'s children from `from` on, just built from its kept data, live.
  void adoptBuiltChildren(Object& parent, size_t from);
  // Calls wake / enable / disable as an object's activeInHierarchy changes.
  void refreshActivation(Object& object);
  void markOrderDirty() { calls_.markDirty(); }
  const CallLists& callLists() const { return calls_; }
  // Keeps the indexes in step with the tree: a component added to a live object, a live
  // object's tag changed, a live object about to move and just moved.
  void componentAdded(Component& c) {
    calls_.added(c);
    components_.added(c);
  }
  void tagChanged(Object& o, std::string_view oldTag) { tags_.retag(o, oldTag); }
  void beforeMove(Object& o) {
    tags_.removeTree(o);
    components_.removeTree(o);
  }
  void afterMove(Object& o);
  // Moves, for the one system that follows transforms (physics): while on, every live
  // object whose transform changes, or that changes parent, is listed once until taken.
  void trackMoves(bool on);
  bool tracksMoves() const { return trackMoves_; }
  void noteMoved(Object& o) { moved_.emplace_back(&o); }
  // The objects moved since the last take (gone ones read empty); their flags clear.
  void takeMoved(std::vector<Handle<Object>>& out);
  // Runs a component callback, logging (not propagating) what it throws.
  template <typename F> void safeCall(Component& c, const char* what, F&& fn) {
    try {
      fn();
    } catch (const std::exception& e) {
      reportFailure(c, what, e.what());
    }
  }
  void reportFailure(Component& c, const char* what, const char* message);
  std::vector<std::unique_ptr<Object>>& rootStorage() { return roots_; }
  // Tears down every root not kept across loads (for a scene switch).
  void destroySceneRoots();
  // Wake then enable, for a component that just became active.
  void wakeAndEnable(Component& c);
  void notifyEnable(Component& c);
  void notifyDisable(Component& c);

 private:
  // The live components that are a T, from the index alone (nothing deferred is built).
  template <typename T> std::vector<T*> indexedComponents() const;
  void runFirstFrames();
  template <typename F> void runPass(unsigned callback, F&& call);
  std::unique_ptr<Object> cloneTree(const Object& src, std::unordered_map<const Tracked*, Tracked*>& map);
  const Component& sampleOf(const TypeInfo& type) const;
  void ensureStarted(Component& c);
  void processDestroys();
  void teardown(Object& o);
  void eraseObject(Object& o);
  void eraseComponent(Component& c);

  WorldOptions options_;
  TypeRegistry types_;
  mutable std::unordered_map<const TypeInfo*, std::unique_ptr<Component>> typeSamples_;
  uint64_t deferredGeneration_ = 0;
  // The generation at which each search last built everything that may hold its type.
  mutable std::unordered_map<std::type_index, uint64_t> deferredSearched_;
  Time time_;
  Random random_;
  AssetCache assets_;
  DelayedCalls delayed_;
  RoutineScheduler routines_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<PreferenceStore> prefs_;
  // Before the systems and objects, so it outlives their teardown.
  std::vector<Handle<Object>> moved_;
  bool trackMoves_ = false;
  std::vector<std::unique_ptr<Subsystem>> systems_;
  std::unordered_map<std::type_index, Subsystem*> systemsByType_;

  std::vector<std::unique_ptr<Object>> roots_;
  CallLists calls_;
  TagIndex tags_;
  ComponentIndex components_;
  std::vector<Handle<Component>> startPending_;
  double physicsAccumulator_ = 0;

  struct PendingDestroy {
    Handle<Object> object;
    Handle<Component> component;
    double due = 0;
  };
  std::vector<PendingDestroy> destroys_;
};

template <typename T> std::vector<T*> World::findComponents() const {
  buildDeferredHolding(typeid(T), [](const Component& c) {
    if constexpr (std::is_base_of_v<T, Component>) return true;  // every component is one
    else return dynamic_cast<const T*>(&c) != nullptr;
  });
  return indexedComponents<T>();
}

template <typename T> std::vector<T*> World::findActiveComponents() const {
  std::vector<T*> out = indexedComponents<T>();
  std::erase_if(out, [](const T* t) { return !t->object().activeInHierarchy(); });
  return out;
}

template <typename T> std::vector<T*> World::indexedComponents() const {
  std::vector<T*> out;
  for (Component* c : components_.matching(typeid(T), [](const Component* each) { return dynamic_cast<const T*>(each) != nullptr; }))
    out.push_back(dynamic_cast<T*>(c));
  return out;
}

template <typename T> T* World::findComponent() const {
  auto all = findComponents<T>();
  return all.empty() ? nullptr : all.front();
}

}  // namespace engine
