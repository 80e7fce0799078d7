#include "core/world.h"

#include <algorithm>

#include <fmt/format.h>

#include "log/log.h"
#include "scene/component.h"
#include "scene/deferred_children.h"
#include "scene/object.h"
#include "scene/scene_manager.h"
#include "scene/scene_order.h"
#include "scene/template.h"
#include "store/preference_store.h"

namespace engine {

World::World(WorldOptions options)
    : options_(std::move(options)),
      random_(options_.seed),
      assets_(options_.contentDir),
      routines_(time_),
      scenes_(std::make_unique<SceneManager>(*this)) {
  registerTemplateAssets(*this);
}

World::~World() {
  // Components see their systems while they are torn down; systems go after the objects.
  for (auto& r : roots_) teardown(*r);
  components_.clear();
  roots_.clear();
  scenes_.reset();
  assets_.clear();
}

PreferenceStore& World::prefs() {
  if (!prefs_) throw Error("no preference store is open");
  return *prefs_;
}

void World::setPrefs(std::unique_ptr<PreferenceStore> store) { prefs_ = std::move(store); }

// The frame. Every step of it is here, in order.
void World::frame(float realDeltaTime) {
  // 1. Time. A long stall never becomes one huge game step, and however fast time runs a
  // frame holds at most kMaxFrameStep of game time, so its physics steps stay bounded. A scale
  // that is not a number stops time rather than poisoning it.
  time_.realDeltaTime = realDeltaTime;
  time_.realTime += realDeltaTime;
  const float scaled = std::min(realDeltaTime, Time::kMaxFrameStep) * time_.timeScale;
  const float dt = time_.applicationPaused || !(scaled >= 0) ? 0.0f : std::min(scaled, Time::kMaxFrameStep);
  time_.deltaTime = dt;
  time_.time += dt;
  ++time_.frameCount;
  for (auto& s : systems_) s->beginFrame();

  // 2. First-frame calls of components that have not had theirs.
  runFirstFrames();

  // 3. Physics steps at 50 Hz from an accumulator; none at time scale 0.
  physicsAccumulator_ += dt;
  while (physicsAccumulator_ >= Time::kFixedStep - 1e-7) {
    physicsAccumulator_ -= Time::kFixedStep;
    time_.inPhysicsStep = true;
    time_.deltaTime = Time::kFixedStep;
    time_.fixedTime += Time::kFixedStep;
    // The step is counted first, so a routine that starts waiting during this step's calls
    // resumes in the next step, not in this one.
    routines_.beginPhysicsStep();
    runPass(kPhysicsStep, [](Component& c) { c.onPhysicsStep(); });
    routines_.resumePhysicsStepWaiters();
    for (auto& s : systems_) s->physicsStep(Time::kFixedStep);
    time_.inPhysicsStep = false;
    time_.deltaTime = dt;
  }

  // 4. Every-frame calls.
  runPass(kFrame, [](Component& c) { c.onFrame(); });
  // 5. Delayed calls that are due.
  delayed_.runDue(time_.time);
  // 6. Routines whose wait has ended.
  routines_.resumeFrameWaiters();
  // 7. Animation, with its events.
  for (auto& s : systems_) s->animate(dt);
  // 8. After-every-frame calls (followers, look-at helpers).
  runPass(kAfterFrame, [](Component& c) { c.onAfterFrame(); });
  // 9. Drawing.
  for (auto& s : systems_) s->draw();
  // 10. End of frame: its routines, pending destroys, a pending scene switch.
  routines_.resumeEndOfFrameWaiters();
  processDestroys();
  scenes_->endOfFrame();
}

void World::reportFailure(Component& c, const char* what, const char* message) {
  log::error("{} of {} on {} failed: {}", what, c.typeName(), c.object().path(), message);
}

namespace {

constexpr size_t kFetchComponentAhead = 64, kFetchObjectAhead = 32;

// Both cache lines a component's or a transform's first fields may straddle.
void prefetch(const void* at) {
  const char* p = static_cast<const char*>(at);
  __builtin_prefetch(p);
  __builtin_prefetch(p + 48);
}

}  // namespace

template <typename F>
void World::runPass(unsigned callback, F&& call) {
  // Components made during the pass join the next one (the lists change only between
  // passes), and destruction is deferred, so every pointer here stays valid.
  // The components lie all over the heap, so in a large scene nearly every call waits on
  // memory. Fetching ahead, the component first and then (its pointer fetched by then) its
  // object's flags and transform, lets those waits overlap instead of queueing.
  calls_.run(*this, callback, [&](Component* c, const CallList::Ahead& ahead) {
    if (Component* next = ahead(kFetchComponentAhead)) prefetch(next);
    if (Component* next = ahead(kFetchObjectAhead)) prefetch(&next->object().transform());
    if (!c->enabled() || !c->object().activeInHierarchy()) return;
    if (!c->internal().started) ensureStarted(*c);
    safeCall(*c, "frame callback", [&] { call(*c); });
  });
}

void World::ensureStarted(Component& c) {
  if (c.internal().started) return;
  c.internal().started = true;
  if (c.type().callbacks & kFirstFrame) safeCall(c, "first frame", [&] { c.onFirstFrame(); });
}

namespace {

// Wake order is scene order for a loaded scene, but objects made or activated later wake in
// the order the game touched them; first-frame calls go in scene order either way. Components
// of one object keep their order.
// Ones no longer there go first.
void sortBySceneOrder(std::vector<Handle<Component>>& pending) {
  std::vector<std::pair<Object*, Handle<Component>>> keyed;
  keyed.reserve(pending.size());
  for (auto& h : pending) keyed.emplace_back(h && h->object().live() ? &h->object() : nullptr, h);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    if (!a.first || !b.first) return !a.first && b.first;
    return a.first != b.first && comesBefore(*a.first, *b.first);
  });
  for (size_t i = 0; i < keyed.size(); ++i) pending[i] = keyed[i].second;
}

}  // namespace

void World::runFirstFrames() {
  if (startPending_.empty()) return;
  std::vector<Handle<Component>> pending;
  pending.swap(startPending_);
  if (pending.size() > 1) sortBySceneOrder(pending);
  std::vector<Handle<Component>> waiting;
  for (auto& h : pending) {
    Component* c = h.get();
    if (!c || c->internal().started) continue;
    if (c->isActiveAndEnabled()) ensureStarted(*c);
    else waiting.push_back(h);
  }
  // Ones that became pending during these calls keep their place after the waiting ones.
  waiting.insert(waiting.end(), startPending_.begin(), startPending_.end());
  startPending_.swap(waiting);
}

void World::wakeAndEnable(Component& c) {
  auto& in = c.internal();
  if (!in.woken) {
    in.woken = true;
    safeCall(c, "wake", [&] { c.onWake(); });
    if (c.type().callbacks & kFirstFrame) startPending_.emplace_back(&c);
    else in.started = true;
    if (!c.object().activeInHierarchy()) return;
  }
  if (c.enabled() && !in.enableNotified) {
    in.enableNotified = true;
    safeCall(c, "enable", [&] { c.onEnable(); });
  }
}

void World::notifyEnable(Component& c) { wakeAndEnable(c); }

void World::notifyDisable(Component& c) {
  auto& in = c.internal();
  if (!in.enableNotified) return;
  in.enableNotified = false;
  safeCall(c, "disable", [&] { c.onDisable(); });
}

void World::afterMove(Object& o) {
  tags_.addTree(o);
  components_.addTree(o, false);
  calls_.movedTree(o);
  o.transform().markMoved();
}

void World::trackMoves(bool on) {
  trackMoves_ = on;
  if (!on) {
    std::vector<Handle<Object>> dropped;
    takeMoved(dropped);
  }
}

void World::takeMoved(std::vector<Handle<Object>>& out) {
  out.clear();
  out.swap(moved_);
  for (auto& h : out)
    if (Object* o = h.get()) o->transform().clearMoved();
}

void World::refreshActivation(Object& o) {
  const Object* p = o.parent();
  const bool wanted = o.live() && o.activeSelf() && (!p || p->activeInHierarchy());
  if (wanted == o.activeInHierarchy()) return;
  // Deferred children join (inactive) before anything of this object wakes, as a load would
  // have had them. Bad data there is the content's fault: said once, and the object plays
  // without them (an active object never has children left as data).
  if (wanted && o.childrenDeferred()) {
    try {
      o.buildDeferredChildren();
    } catch (const Error& e) {
      log::error("{}", e.what());
      o.deferChildren(nullptr);
    }
  }
  o.setActiveInHierarchyFlag(wanted);
  if (wanted) {
    calls_.activated(o);
    tags_.activated(o);
    for (size_t i = 0; i < o.components().size() && o.activeInHierarchy(); ++i) wakeAndEnable(*o.components()[i]);
  } else {
    calls_.deactivated(o);
    tags_.deactivated(o);
    for (size_t i = 0; i < o.components().size(); ++i) {
      Component& c = *o.components()[i];
      notifyDisable(c);
      if (c.internal().scheduled) routines_.stopAll(c);
    }
  }
  auto& children = o.childrenStorage();
  for (size_t i = 0; i < children.size(); ++i) {
    if (wanted && !o.activeInHierarchy()) break;
    refreshActivation(*children[i]);
  }
}

// --- Creation ---

Object& World::adopt(std::unique_ptr<Object> object, Object* parent, const glm::vec3* position,
                     const glm::quat* rotation) {
  Object& ref = *object;
  object->setParentPointer(parent);
  auto& to = parent ? parent->childrenStorage() : roots_;
  to.push_back(std::move(object));
  ref.noteSiblingIndex(to.size() - 1);
  if (position) ref.transform().setPosition(*position);
  if (rotation) ref.transform().setRotation(*rotation);
  forEachInTree(ref, [](Object& o) { o.setLiveFlag(true); });
  components_.addTree(ref, parent == nullptr);
  calls_.addedTree(ref);
  refreshActivation(ref);
  return ref;
}

void World::adoptBuiltChildren(Object& parent, size_t from) {
  auto& children = parent.childrenStorage();
  for (size_t i = from; i < children.size(); ++i) {
    Object& child = *children[i];
    child.noteSiblingIndex(i);
    forEachInTree(child, [](Object& o) { o.setLiveFlag(true); });
    components_.addTree(child, false);
    calls_.addedTree(child);
  }
  // Handles: a child's wake may destroy or move its siblings.
  std::vector<Handle<Object>> added;
  for (size_t i = from; i < children.size(); ++i) added.emplace_back(children[i].get());
  for (auto& h : added)
    if (h) refreshActivation(*h);
}

Object& World::createObject(std::string name, Object* parent) {
  return adopt(std::make_unique<Object>(*this, std::move(name)), parent);
}

std::unique_ptr<Object> World::cloneTree(const Object& src, std::unordered_map<const Tracked*, Tracked*>& map) {
  auto o = std::make_unique<Object>(*this, src.name());
  o->setTag(src.tag());
  o->setLayer(src.layer());
  o->setActiveSelfFlag(src.activeSelf());
  o->transform().setLocalPosition(src.transform().localPosition());
  o->transform().setLocalRotation(src.transform().localRotation());
  o->transform().setLocalScale(src.transform().localScale());
  map[&src] = o.get();
  for (const auto& c : src.components()) {
    auto copy = c->type().create();
    copy->attach(o.get(), &c->type());
    copy->setEnabledFlag(c->enabled());
    map[c.get()] = &o->adoptComponent(std::move(copy));
  }
  for (const auto& c : src.builtChildren()) {
    auto child = cloneTree(*c, map);
    child->setParentPointer(o.get());
    o->childrenStorage().push_back(std::move(child));
  }
  // Kept children stay data in the copy too; it builds its own when it needs them.
  o->deferChildren(src.deferredChildren());
  return o;
}

namespace {

// References into the copied tree move to the copies; others stay.
Value remap(const Value& v, const std::unordered_map<const Tracked*, Tracked*>& map) {
  if (auto h = v.tryAs<Handle<Object>>()) {
    if (auto it = map.find(h->get()); *h && it != map.end()) return Handle<Object>(static_cast<Object*>(it->second));
  } else if (auto c = v.tryAs<Handle<Component>>()) {
    if (auto it = map.find(c->get()); *c && it != map.end())
      return Handle<Component>(static_cast<Component*>(it->second));
  } else if (auto l = v.tryAs<ValueList>()) {
    ValueList out;
    out.reserve(l->size());
    for (const auto& e : *l) out.push_back(remap(e, map));
    return out;
  }
  return v;
}

size_t trackedInTree(const Object& o) {
  size_t n = 1 + o.components().size();
  for (const auto& c : o.builtChildren()) n += trackedInTree(*c);
  return n;
}

// The copy has the original's shape, so components pair up by place, child by child.
void copyFields(const Object& src, Object& dst, const std::unordered_map<const Tracked*, Tracked*>& map,
                const Object& root) {
  for (size_t i = 0; i < src.components().size(); ++i) {
    const Component& from = *src.components()[i];
    Component& to = *dst.components()[i];
    for (const auto& f : from.type().fields) {
      std::string err;
      if (!f.set(to, remap(f.get(from), map), err))
        log::error("copying {}.{} of {}: {}", from.typeName(), f.name, root.path(), err);
    }
  }
  for (size_t i = 0; i < src.builtChildren().size(); ++i)
    copyFields(*src.builtChildren()[i], *dst.builtChildren()[i], map, root);
}

}  // namespace

std::unique_ptr<Object> World::copyStaged(const Object& original) {
  std::unordered_map<const Tracked*, Tracked*> map;
  map.reserve(trackedInTree(original));
  auto copy = cloneTree(original, map);
  copyFields(original, *copy, map, original);
  return copy;
}

Object& World::instantiate(const Object& original, const glm::vec3& position, const glm::quat& rotation,
                           Object* parent) {
  return adopt(copyStaged(original), parent, &position, &rotation);
}

void World::adoptRoots(std::vector<std::unique_ptr<Object>> roots, const std::vector<bool>& kept) {
  std::vector<Handle<Object>> added;
  for (size_t i = 0; i < roots.size(); ++i) {
    roots[i]->setParentPointer(nullptr);
    roots[i]->setKeptAcrossLoads(i < kept.size() && kept[i]);
    forEachInTree(*roots[i], [](Object& o) { o.setLiveFlag(true); });
    added.emplace_back(roots[i].get());
    roots[i]->noteSiblingIndex(roots_.size());
    roots_.push_back(std::move(roots[i]));
    components_.addTree(*roots_.back(), true);
    calls_.addedTree(*roots_.back());
  }
  markOrderDirty();
  for (auto& h : added)
    if (h) refreshActivation(*h);
}

Object& World::instantiate(const Template& tmpl, const glm::vec3& position, const glm::quat& rotation,
                           Object* parent) {
  return instantiate(tmpl.prototype(), position, rotation, parent);
}

void World::keepAcrossLoads(Object& o) {
  if (o.parent()) o.setParent(nullptr);
  o.setKeptAcrossLoads(true);
}

// --- Destruction ---

void World::destroy(Object& o, float delay) {
  if (!o.live()) {
    log::error("cannot destroy {}: it is a template, not a scene object", o.path());
    return;
  }
  destroys_.push_back({Handle<Object>(&o), {}, time_.time + std::max(0.0f, delay)});
}

void World::destroy(Component& c, float delay) {
  destroys_.push_back({{}, Handle<Component>(&c), time_.time + std::max(0.0f, delay)});
}

void World::teardown(Object& o) {
  o.setDestroyPending(true);
  for (size_t i = 0; i < o.components().size(); ++i) notifyDisable(*o.components()[i]);
  for (const auto& c : o.builtChildren()) teardown(*c);
  for (size_t i = 0; i < o.components().size(); ++i) {
    Component& c = *o.components()[i];
    if (c.internal().woken && !c.internal().destroyPending) {
      c.internal().destroyPending = true;
      safeCall(c, "destroy", [&] { c.onDestroy(); });
    }
    if (c.internal().scheduled) {
      routines_.stopAll(c);
      delayed_.cancelAll(c);
    }
  }
}

void World::eraseObject(Object& o) {
  tags_.removeTree(o);
  components_.removeTree(o);
  calls_.removedTree(o);
  auto& from = o.parent() ? o.parent()->childrenStorage() : roots_;
  const size_t at = std::min(o.siblingIndex(), from.size());
  std::erase_if(from, [&o](const auto& p) { return p.get() == &o; });
  for (size_t i = at; i < from.size(); ++i) from[i]->noteSiblingIndex(i);
}

void World::eraseComponent(Component& c) {
  Object& o = c.object();
  notifyDisable(c);
  if (c.internal().woken && !c.internal().destroyPending) {
    c.internal().destroyPending = true;
    safeCall(c, "destroy", [&] { c.onDestroy(); });
  }
  if (c.internal().scheduled) {
    routines_.stopAll(c);
    delayed_.cancelAll(c);
  }
  calls_.removed(c);
  if (o.live()) components_.removed(c);
  o.eraseComponent(c);
}

void World::processDestroys() {
  // Destroy callbacks may destroy more; those go in the same frame, within reason.
  for (int round = 0; round < 16 && !destroys_.empty(); ++round) {
    std::vector<PendingDestroy> due;
    std::erase_if(destroys_, [&](PendingDestroy& d) {
      if (!d.object && !d.component) return true;
      if (d.due > time_.time) return false;
      due.push_back(std::move(d));
      return true;
    });
    if (due.empty()) break;
    for (auto& d : due) {
      if (Object* o = d.object.get()) {
        teardown(*o);
        if (d.object) eraseObject(*d.object);
      } else if (Component* c = d.component.get()) {
        eraseComponent(*c);
      }
    }
  }
}

void World::destroySceneRoots() {
  std::vector<Handle<Object>> doomed;
  for (auto& r : roots_)
    if (!r->keptAcrossLoads()) doomed.emplace_back(r.get());
  for (auto& h : doomed)
    if (h) teardown(*h);
  for (auto& h : doomed)
    if (h) eraseObject(*h);
}

// --- Queries ---

void World::forEachObject(const std::function<void(Object&)>& fn) const {
  for (size_t i = 0; i < roots_.size(); ++i) forEachInTree(*roots_[i], fn);
}

Object* World::find(std::string_view path) const {
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (const auto& r : roots_) {
    if (r->name() != first) continue;
    if (slash == std::string_view::npos) return r.get();
    if (Object* o = r->find(path.substr(slash + 1))) return o;
  }
  return nullptr;
}

Object* World::findWithTag(std::string_view tag) const {
  if (tag != TagIndex::kUntagged) {
    const auto* list = tags_.objects(tag);
    return list && !list->empty() ? list->front() : nullptr;
  }
  Object* found = nullptr;
  forEachObject([&](Object& o) {
    if (!found && o.activeInHierarchy() && o.tag() == tag) found = &o;
  });
  return found;
}

std::vector<Object*> World::findAllWithTag(std::string_view tag) const {
  std::vector<Object*> out;
  if (tag != TagIndex::kUntagged) {
    if (const auto* list = tags_.objects(tag)) out = *list;
    return out;
  }
  forEachObject([&](Object& o) {
    if (o.activeInHierarchy() && o.tag() == tag) out.push_back(&o);
  });
  return out;
}

const Component& World::sampleOf(const TypeInfo& type) const {
  auto& sample = typeSamples_[&type];
  if (!sample) sample = type.create();
  return *sample;
}

void World::buildDeferredHolding(std::type_index query, const std::function<bool(const Component&)>& holds) const {
  auto [searched, first] = deferredSearched_.try_emplace(query, 0);
  if (!first && searched->second == deferredGeneration_) return;
  // Each build may defer more below it; the walk reaches those as it goes.
  std::vector<Object*> stack;
  for (const auto& r : roots_) stack.push_back(r.get());
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    if (const auto& d = o->deferredChildren()) {
      for (const TypeInfo* t : d->types)
        if (holds(sampleOf(*t))) {
          o->buildDeferredChildren();
          break;
        }
    }
    for (const auto& c : o->builtChildren()) stack.push_back(c.get());
  }
  deferredSearched_[query] = deferredGeneration_;
}

std::vector<Component*> World::componentsOf(const TypeInfo& type) const {
  buildDeferredHolding(type.type, [&type](const Component& c) { return type.isA(&c); });
  return components_.matching(type.type, type.isA);
}

}  // namespace engine
