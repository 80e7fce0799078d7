#pragma once
// Live components by type, in scene order, so finding the components of a type costs what it
// returns instead of a walk of every object (the game scene holds thousands). Lists are kept per
// concrete type; a query for a base type gathers the lists of the types derived from it.

#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class Object;
struct TypeInfo;

class ComponentIndex {
 public:
  // `o`'s subtree joined the tree; `appended` when it comes after everything already in it.
  void addTree(Object& o, bool appended);
  // `o`'s subtree is about to leave the tree (or move within it).
  void removeTree(Object& o);
  // A component added to, or about to leave, a live object.
  void added(Component& c);
  void removed(Component& c);
  void clear();

  // Every indexed component that `isA` accepts, in scene order; `query` names the asked-for
  // type (it keys the cache of which lists match).
  std::vector<Component*> matching(std::type_index query, bool (*isA)(const Component*)) const;

 private:
  void add(Component& c, bool appended);
  void remove(Component& c);

  std::unordered_map<const TypeInfo*, std::vector<Component*>> byType_;
  // Lists whose components a query type accepts. A list that was empty when it was worked out
  // could not be asked (there was nothing to test), so filling one clears this.
  mutable std::unordered_map<std::type_index, std::vector<const std::vector<Component*>*>> matches_;
};

}  // namespace engine
