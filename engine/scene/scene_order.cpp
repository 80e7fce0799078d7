/*
 * Orders two objects or components depth-first by climbing parent links to where their branches
 * meet.
 */
#include "scene/scene_order.h"

#include "scene/component.h"
#include "scene/object.h"

namespace engine {

namespace {

int depthOf(const Object* o) {
  int d = 0;
  for (; o->parent(); o = o->parent()) ++d;
  return d;
}

size_t componentIndex(const Component& c) {
  const auto& list = c.object().components();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == &c) return i;
  return list.size();
}

}  // namespace

bool comesBefore(const Object& a, const Object& b) {
  const Object* x = &a;
  const Object* y = &b;
  int dx = depthOf(x), dy = depthOf(y);
  // An ancestor comes before everything below it.
  for (; dx > dy; --dx) x = x->parent();
  for (; dy > dx; --dy) y = y->parent();
  // Meeting here means one is above the other or both are the same; a precedes only if it is the
  // ancestor itself.
  if (x == y) return &a != &b && x == &a;
  // Two roots stop at once, as both parents are null, and their sibling indexes decide.
  while (x->parent() != y->parent()) {
    x = x->parent();
    y = y->parent();
  }
  return x->siblingIndex() < y->siblingIndex();
}

bool comesBefore(const Component& a, const Component& b) {
  if (&a.object() != &b.object()) return comesBefore(a.object(), b.object());
  return componentIndex(a) < componentIndex(b);
}

}  // namespace engine
