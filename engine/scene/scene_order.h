#pragma once
// The depth-first scene order (roots in order, each object before its children, children in
// order) as a comparison, so indexes can keep it without walking the tree. Both sides must be
// in the same tree; a comparison costs the depth of the objects.

namespace engine {

class Object;
class Component;

bool comesBefore(const Object& a, const Object& b);
// Components of one object keep their order on it.
bool comesBefore(const Component& a, const Component& b);

}  // namespace engine
