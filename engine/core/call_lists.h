#pragma once
// The flat physics-step, every-frame and after-every-frame call lists, in scene order. A new
// or moved component waits until the next pass begins and then goes in at its (new) place; a
// removed one leaves at once (removal happens only between passes). Large changes rebuild the
// lists from the tree before the next pass.

#include <vector>

#include "core/call_list.h"
#include "core/handle.h"

namespace engine {

class Component;
class Object;
class World;

class CallLists {
 public:
  // Before each pass: the lists are up to date with the tree.
  void prepare(const World& world);
  const CallList& list(unsigned callback) const;

  void markDirty() { dirty_ = true; }
  void added(Component& c);
  void addedTree(Object& o);
  // Before the component (or the subtree) leaves the tree.
  void removed(Component& c);
  void removedTree(Object& o);
  // After the subtree moved in the tree (possibly during a pass).
  void movedTree(Object& o);

 private:
  void rebuild(const World& world);
  void insert(Component& c);
  CallList& listFor(unsigned callback);

  bool dirty_ = true;
  CallList physics_, frame_, afterFrame_;
  std::vector<Handle<Component>> pending_, moved_;
};

}  // namespace engine
