#include "core/call_lists.h"

#include <algorithm>

#include "core/world.h"
#include "reflect/type_info.h"
#include "scene/component.h"
#include "scene/object.h"
#include "scene/scene_order.h"

namespace engine {

namespace {

constexpr unsigned kListed = kPhysicsStep | kFrame | kAfterFrame;
// Past this many changes at once, one walk of the tree is cheaper than placing each.
constexpr size_t kRebuildAbove = 256;

}  // namespace

CallList& CallLists::listFor(unsigned callback) {
  return callback == kPhysicsStep ? physics_ : callback == kFrame ? frame_ : afterFrame_;
}

const CallList& CallLists::list(unsigned callback) const {
  return callback == kPhysicsStep ? physics_ : callback == kFrame ? frame_ : afterFrame_;
}

void CallLists::rebuild(const World& world) {
  pending_.clear();
  moved_.clear();
  // The walk below meets only active objects: marks of ones gone inactive since the last
  // pass clear here (while dirty they clear at once, the lists being rebuilt anyway).
  for (auto& h : leaving_)
    if (Component* c = h.get(); c && !c->object().activeInHierarchy()) c->internal().inCallLists = false;
  leaving_.clear();
  physics_.clear();
  frame_.clear();
  afterFrame_.clear();
  for (const auto& r : world.roots()) appendActive(*r);
  dirty_ = false;
}

void CallLists::appendActive(Object& o) {
  if (!o.activeInHierarchy()) return;  // nor anything below it
  for (const auto& c : o.components()) {
    const unsigned cb = c->type().callbacks;
    if (!(cb & kListed)) continue;
    if (cb & kPhysicsStep) physics_.append(*c);
    if (cb & kFrame) frame_.append(*c);
    if (cb & kAfterFrame) afterFrame_.append(*c);
    c->internal().inCallLists = true;
  }
  for (const auto& child : o.builtChildren()) appendActive(*child);
}

void CallLists::erase(Component& c) {
  const unsigned cb = c.type().callbacks;
  for (unsigned which : {kPhysicsStep, kFrame, kAfterFrame})
    if (cb & which) listFor(which).erase(c);
  c.internal().inCallLists = false;
}

void CallLists::prepare(const World& world) {
  ++pass_;
  if (!dirty_ && pending_.size() + moved_.size() + leaving_.size() > kRebuildAbove) dirty_ = true;
  if (dirty_) {
    rebuild(world);
    return;
  }
  // Ones gone inactive (and still so) and moved ones leave first: what stays is then in order
  // for the tree as it is.
  for (auto& h : leaving_) {
    Component* c = h.get();
    if (c && c->internal().inCallLists && !c->object().activeInHierarchy()) erase(*c);
  }
  leaving_.clear();
  for (auto& h : moved_) {
    Component* c = h.get();
    if (!c || !c->internal().inCallLists) continue;
    erase(*c);
    pending_.push_back(std::move(h));
  }
  moved_.clear();
  for (auto& h : pending_) {
    Component* c = h.get();
    // Gone again, inactive again, or put in by a rebuild or an earlier entry since.
    if (!c || c->internal().inCallLists || !c->object().activeInHierarchy()) continue;
    insert(*c);
  }
  pending_.clear();
}

void CallLists::insert(Component& c) {
  const unsigned cb = c.type().callbacks;
  for (unsigned which : {kPhysicsStep, kFrame, kAfterFrame}) {
    if (cb & which) listFor(which).insert(c);
  }
  c.internal().inCallLists = true;
}

void CallLists::added(Component& c) {
  c.internal().liveSincePass = pass_;
  if (dirty_ || !(c.type().callbacks & kListed) || !c.object().activeInHierarchy()) return;
  pending_.emplace_back(&c);
}

void CallLists::addedTree(Object& o) {
  forEachInTree(o, [this](Object& each) {
    for (const auto& c : each.components()) c->internal().liveSincePass = pass_;
  });
}

void CallLists::activated(Object& o) {
  if (!(o.componentCallbacks() & kListed)) return;
  for (const auto& c : o.components()) {
    const unsigned cb = c->type().callbacks;
    if (!(cb & kListed)) continue;
    // Listed, it is met where it stands; one that joined the tree in this pass waits for the next.
    if ((cb & passing_) && !c->internal().inCallLists && c->internal().liveSincePass < pass_) join(*c);
    if (!dirty_) pending_.emplace_back(c.get());
  }
}

void CallLists::join(Component& c) {
  if (current_ && !comesBefore(*current_, c)) return;  // passed already
  auto at = std::lower_bound(joining_.begin() + static_cast<std::ptrdiff_t>(joinedUpTo_), joining_.end(), &c,
                             [](const Component* a, const Component* b) { return comesBefore(*a, *b); });
  if (at == joining_.end() || *at != &c) joining_.insert(at, &c);
}

void CallLists::deactivated(Object& o) {
  if (!(o.componentCallbacks() & kListed)) return;
  for (const auto& c : o.components()) {
    auto& in = c->internal();
    if (!in.inCallLists) continue;
    // While dirty the lists are rebuilt before they are read, but a pass under way still
    // walks the old one: the mark must hold until it ends.
    if (dirty_ && !passing_) in.inCallLists = false;
    else leaving_.emplace_back(c.get());
  }
}

void CallLists::removed(Component& c) {
  auto& in = c.internal();
  if (!in.inCallLists) return;
  if (dirty_) {
    in.inCallLists = false;
    return;
  }
  erase(c);
}

void CallLists::movedTree(Object& o) {
  if (dirty_) return;
  forEachInTree(o, [this](Object& each) {
    for (const auto& c : each.components())
      if (c->type().callbacks & kListed) moved_.emplace_back(c.get());
  });
}

void CallLists::removedTree(Object& o) {
  if (dirty_) return;
  size_t count = 0;
  forEachInTree(o, [&](Object& each) { count += each.components().size(); });
  if (count > kRebuildAbove) {
    dirty_ = true;
    return;
  }
  forEachInTree(o, [this](Object& each) {
    for (const auto& c : each.components()) removed(*c);
  });
}

}  // namespace engine
