/*
 * Runs the parts of a scene object that touch its tree, its components and the world that owns it.
 * A change always updates the object's own fields; if the object is live, the world is told as
 * well so that its tag index, activation and tree follow. An object is owned by its parent's child
 * list or by the world's root list, and moving it hands the owning pointer from one list to the
 * other. Looking up a descendant by name first builds children still kept as data, through the
 * scene builder.
 */
#include "scene/object.h"

#include <algorithm>

#include "core/error.h"
#include "core/world.h"
#include "log/log.h"
#include "reflect/type_info.h"
#include "scene/component.h"
#include "scene/deferred_children.h"

namespace engine {

Object::Object(World& world, std::string name) : world_(&world), name_(std::move(name)), transform_(*this) {}

Object::~Object() {
  // Components go before children so that a component's destructor may still see them.
  components_.clear();
  children_.clear();
}

void Object::setActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  if (live_) world_->refreshActivation(*this);
}

void Object::setTag(std::string t) {
  if (t == tag_) return;
  // The new tag is in place before the world hears of it, so the world sees the object with its
  // new tag and gets the old one separately.
  if (live_) {
    std::string old = std::move(tag_);
    tag_ = std::move(t);
    world_->tagChanged(*this, old);
  } else {
    tag_ = std::move(t);
  }
}

// Trusts the cached index if the list still has this object there, otherwise scans outward from
// it. With a hint of 5 after two earlier siblings were erased, the backward scan tries 4, then 3,
// and stores 3.
size_t Object::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : world_->roots();
  const size_t n = list.size();
  if (siblingIndex_ < n && list[siblingIndex_].get() == this) return siblingIndex_;
  // Erasing before it shifts it left: look there first.
  for (size_t i = std::min(siblingIndex_, n); i-- > 0;)
    if (list[i].get() == this) return siblingIndex_ = i;
  // Reached when nothing before the hint matched; it covers an object that moved right, and a hint
  // past the end skips it.
  for (size_t i = siblingIndex_; i < n; ++i)
    if (list[i].get() == this) return siblingIndex_ = i;
  return static_cast<size_t>(-1);
}

bool Object::isDescendantOf(const Object& other) const {
  for (const Object* p = parent_; p; p = p->parent_)
    if (p == &other) return true;
  return false;
}

void Object::setParent(Object* newParent, bool keepWorldPose) {
  if (newParent == parent_) return;
  if (newParent == this || (newParent && newParent->isDescendantOf(*this))) {
    log::error("cannot put {} under its own descendant {}", path(), newParent->path());
    return;
  }
  // With neither a parent nor a place in the world, no list holds the owning pointer, so the
  // search below would find nothing to move.
  if (!parent_ && !live_) {
    log::error("cannot move {}: it is not in the scene", path());
    return;
  }
  // The world pose has to be read while the old parent is still linked; after the move the same
  // local values would mean another place.
  glm::vec3 pos = transform_.position();
  glm::quat rot = transform_.rotation();
  glm::vec3 scale = transform_.lossyScale();

  if (live_) world_->beforeMove(*this);
  auto& from = parent_ ? parent_->children_ : world_->rootStorage();
  auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
  std::unique_ptr<Object> self = std::move(*it);
  it = from.erase(it);
  // Siblings after the gap each moved down by one, so their hints are renumbered here and save a
  // later scan.
  for (; it != from.end(); ++it) (*it)->noteSiblingIndex(static_cast<size_t>(it - from.begin()));
  auto& to = newParent ? newParent->children_ : world_->rootStorage();
  to.push_back(std::move(self));
  siblingIndex_ = to.size() - 1;
  parent_ = newParent;
  // A kept root that became a child does not turn back into a kept root when it returns to the top
  // level.
  if (!newParent) kept_ = false;

  if (keepWorldPose) {
    transform_.setPosition(pos);
    transform_.setRotation(rot);
    // The local scale is the world scale divided by the new parent's: 6 under a parent of 2
    // becomes 3. The floor of 1e-6 avoids dividing by zero under a flattened parent.
    glm::vec3 ps = newParent ? newParent->transform_.lossyScale() : glm::vec3(1.0f);
    transform_.setLocalScale(scale / glm::max(ps, glm::vec3(1e-6f)));
  }
  if (live_) {
    world_->afterMove(*this);
    world_->refreshActivation(*this);
  }
}

Object* Object::find(std::string_view rel) const {
  const Object* cur = this;
  // Takes one name per turn, the first child of that name winning; empty parts and "." are
  // skipped, so "Arm//Hand" equals "Arm/Hand" and an empty path gives this object.
  while (!rel.empty()) {
    size_t slash = rel.find('/');
    std::string_view part = rel.substr(0, slash);
    rel = slash == std::string_view::npos ? std::string_view() : rel.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    const Object* next = nullptr;
    if (cur->deferred_) cur->buildDeferredChildren();
    for (const auto& c : cur->children_)
      if (c->name_ == part) { next = c.get(); break; }
    if (!next) return nullptr;
    cur = next;
  }
  return const_cast<Object*>(cur);
}

void Object::deferChildren(std::shared_ptr<const DeferredChildren> d) {
  if (d) world_->noteDeferredChildren();
  deferred_ = std::move(d);
}

void Object::buildDeferredChildren() const {
  if (!deferred_) return;
  // Looking into children is a const act; building them is the object's own business.
  buildDeferredChildrenOf(const_cast<Object&>(*this));
}

std::string Object::path() const {
  std::string p = "/" + name_;
  for (const Object* o = parent_; o; o = o->parent_) p = "/" + o->name_ + p;
  return p;
}

Component* Object::getComponent(const TypeInfo& type) const {
  for (const auto& c : components_)
    if (type.isA(c.get())) return c.get();
  return nullptr;
}

Component& Object::adoptComponent(std::unique_ptr<Component> c) {
  Component& ref = *c;
  componentCallbacks_ |= ref.type().callbacks;
  components_.push_back(std::move(c));
  return ref;
}

void Object::eraseComponent(const Component& c) {
  std::erase_if(components_, [&c](const auto& p) { return p.get() == &c; });
  // A bit cannot simply be cleared, since another component may need the same callback; the mask
  // is rebuilt from those that remain.
  componentCallbacks_ = 0;
  for (const auto& each : components_) componentCallbacks_ |= each->type().callbacks;
}

Component& Object::addComponent(const TypeInfo& type) {
  auto made = type.create();
  made->attach(this, &type);
  Component& ref = adoptComponent(std::move(made));
  if (live_) {
    world_->componentAdded(ref);
    if (activeInHierarchy_) world_->wakeAndEnable(ref);
  }
  return ref;
}

Component& Object::addComponentOfType(std::type_index type) {
  const TypeInfo* info = world_->types().find(type);
  if (!info) throw Error(std::string("component type not registered: ") + type.name());
  return addComponent(*info);
}

// Collects handles before calling anything, because an operation may add or remove components and
// upset a walk over the list itself. Components gone by their turn are skipped and not counted.
int Object::sendMessage(std::string_view op, std::span<const Value> args) {
  std::vector<Handle<Component>> targets;
  for (const auto& c : components_) targets.emplace_back(c.get());
  int n = 0;
  for (auto& h : targets) {
    Component* c = h.get();
    if (!c) continue;
    const OpInfo* o = c->type().op(op, args.size());
    if (!o) continue;
    ++n;
    world_->safeCall(*c, o->name.c_str(), [&] { callOp(*o, *c, args); });
  }
  return n;
}

}  // namespace engine
