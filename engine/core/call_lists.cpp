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
  physics_.clear();
  frame_.clear();
  afterFrame_.clear();
  pending_.clear();
  moved_.clear();
  world.forEachObject([this](Object& o) {
    for (const auto& c : o.components()) {
      const unsigned cb = c->type().callbacks;
      if (!(cb & kListed)) continue;
      if (cb & kPhysicsStep) physics_.append(*c);
      if (cb & kFrame) frame_.append(*c);
      if (cb & kAfterFrame) afterFrame_.append(*c);
      c->internal().inCallLists = true;
    }
  });
  dirty_ = false;
}

void CallLists::prepare(const World& world) {
  if (!dirty_ && pending_.size() + moved_.size() > kRebuildAbove) dirty_ = true;
  if (dirty_) {
    rebuild(world);
    return;
  }
  // Moved ones leave their old places first: what stays is then in order for the tree as it is.
  for (auto& h : moved_) {
    Component* c = h.get();
    if (!c || !c->internal().inCallLists) continue;
    const unsigned cb = c->type().callbacks;
    for (unsigned which : {kPhysicsStep, kFrame, kAfterFrame})
      if (cb & which) listFor(which).erase(*c);
    c->internal().inCallLists = false;
    pending_.push_back(std::move(h));
  }
  moved_.clear();
  for (auto& h : pending_) {
    Component* c = h.get();
    // Gone again, or moved into a list by a rebuild since.
    if (!c || c->internal().inCallLists || !c->object().live()) continue;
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
  if (dirty_ || !(c.type().callbacks & kListed)) return;
  pending_.emplace_back(&c);
}

void CallLists::addedTree(Object& o) {
  forEachInTree(o, [this](Object& each) {
    for (const auto& c : each.components()) added(*c);
  });
}

void CallLists::removed(Component& c) {
  auto& in = c.internal();
  if (!in.inCallLists) return;
  in.inCallLists = false;
  if (dirty_) return;
  const unsigned cb = c.type().callbacks;
  for (unsigned which : {kPhysicsStep, kFrame, kAfterFrame}) {
    if (cb & which) listFor(which).erase(c);
  }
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
