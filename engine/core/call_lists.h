#pragma once
// The flat physics-step, every-frame and after-every-frame call lists, in scene order. They hold
// the components of objects active in the hierarchy only, so a scene full of switched-off
// objects (the levels not played) costs nothing a frame. A new, moved or newly active component
// waits until the next pass begins and then goes in at its (new) place; one whose object went
// inactive leaves then too (that may happen during a pass); a removed one leaves at once
// (removal happens only between passes). Large changes rebuild the lists from the active tree
// before the next pass.

#include <vector>

#include "core/call_list.h"
#include "core/handle.h"
#include "scene/scene_order.h"

namespace engine {

class Component;
class Object;
class World;

class CallLists {
 public:
  // One pass over the list of `callback`: `visit(component, ahead)` on each listed one in
  // scene order. An object already in the tree when the pass began that becomes active during
  // it has its components visited too, at their place, if the walk has not passed it yet.
  template <typename F> void run(const World& world, unsigned callback, F&& visit);
  // Before each pass: the lists are up to date with the tree.
  void prepare(const World& world);
  const CallList& list(unsigned callback) const;

  void markDirty() { dirty_ = true; }
  // A component added to a live object (it joins when the object is active), or a subtree
  // that just joined the tree.
  void added(Component& c);
  void addedTree(Object& o);
  // Just after the object's own activeInHierarchy changed (not its subtree's).
  void activated(Object& o);
  void deactivated(Object& o);
  // Before the component (or the subtree) leaves the tree.
  void removed(Component& c);
  void removedTree(Object& o);
  // After the subtree moved in the tree (possibly during a pass).
  void movedTree(Object& o);

 private:
  void rebuild(const World& world);
  void insert(Component& c);
  void erase(Component& c);
  void appendActive(Object& o);
  CallList& listFor(unsigned callback);

  // Components made active during the pass that the walk has yet to reach, in scene order.
  void join(Component& c);
  template <typename F> void visitJoiningBefore(const Component* next, F& visit);

  bool dirty_ = true;
  unsigned pass_ = 0;         // counts passes; components stamp the one they joined the tree in
  unsigned passing_ = 0;      // the callback of the pass under way, or 0
  Component* current_ = nullptr;
  std::vector<Component*> joining_;
  size_t joinedUpTo_ = 0;     // joining_ before this place has been visited
  CallList physics_, frame_, afterFrame_;
  std::vector<Handle<Component>> pending_, moved_, leaving_;
};

template <typename F> void CallLists::visitJoiningBefore(const Component* next, F& visit) {
  // Visiting one may make more join; they come after it, so what is left stays in order.
  while (joinedUpTo_ < joining_.size() && (!next || comesBefore(*joining_[joinedUpTo_], *next))) {
    Component* c = joining_[joinedUpTo_++];
    current_ = c;
    visit(c, CallList::Ahead{});
  }
  if (joinedUpTo_ == joining_.size()) {
    joining_.clear();
    joinedUpTo_ = 0;
  }
}

template <typename F> void CallLists::run(const World& world, unsigned callback, F&& visit) {
  prepare(world);
  passing_ = callback;
  current_ = nullptr;
  list(callback).forEach([&](Component* c, const CallList::Ahead& ahead) {
    if (!joining_.empty()) visitJoiningBefore(c, visit);
    current_ = c;
    visit(c, ahead);
  });
  visitJoiningBefore(nullptr, visit);
  passing_ = 0;
  current_ = nullptr;
}

}  // namespace engine
