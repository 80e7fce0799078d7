/*
 * Keeps one scene-ordered list per concrete type and answers a type query by joining the lists
 * that match. Insertion and removal both search by scene order, so a component must hold its place
 * in the tree during either. Which lists match a query is remembered between calls.
 */
#include "scene/component_index.h"

#include <algorithm>

#include "scene/component.h"
#include "scene/object.h"
#include "scene/scene_order.h"

namespace engine {

namespace {

bool before(const Component* a, const Component* b) { return comesBefore(*a, *b); }

}  // namespace

void ComponentIndex::add(Component& c, bool appended) {
  auto& list = byType_[&c.type()];
  if (list.empty()) matches_.clear();
  // With `appended` the order check is skipped, so a wrong flag would leave the list unsorted.
  if (appended || list.empty() || comesBefore(*list.back(), c)) {
    list.push_back(&c);
    return;
  }
  list.insert(std::upper_bound(list.begin(), list.end(), &c, before), &c);
}

void ComponentIndex::remove(Component& c) {
  auto it = byType_.find(&c.type());
  if (it == byType_.end()) return;
  auto& list = it->second;
  // The list is in scene order and `c` is still in the tree: a binary search finds it.
  auto at = std::lower_bound(list.begin(), list.end(), &c, before);
  // Falls back to a linear scan when the binary search misses.
  if (at == list.end() || *at != &c) at = std::find(list.begin(), list.end(), &c);
  // An emptied list stays in the map, because cached matches point at it.
  if (at != list.end()) list.erase(at);
}

void ComponentIndex::addTree(Object& o, bool appended) {
  // Depth first is scene order, so a subtree's components go in one after another.
  forEachInTree(o, [&](Object& each) {
    for (const auto& c : each.components()) add(*c, appended);
  });
}

void ComponentIndex::removeTree(Object& o) {
  forEachInTree(o, [&](Object& each) {
    for (const auto& c : each.components()) remove(*c);
  });
}

void ComponentIndex::added(Component& c) { add(c, false); }

void ComponentIndex::removed(Component& c) { remove(c); }

void ComponentIndex::clear() {
  byType_.clear();
  matches_.clear();
}

std::vector<Component*> ComponentIndex::matching(std::type_index query, bool (*isA)(const Component*)) const {
  auto found = matches_.find(query);
  if (found == matches_.end()) {
    std::vector<const std::vector<Component*>*> lists;
    // One component can answer for its whole list, since all share a concrete type.
    for (const auto& [type, list] : byType_)
      if (!list.empty() && isA(list.front())) lists.push_back(&list);
    found = matches_.emplace(query, std::move(lists)).first;
  }
  std::vector<Component*> out;
  for (const auto* list : found->second) out.insert(out.end(), list->begin(), list->end());
  // A single list is already ordered; joining positions 1, 4 and 2 needs sorting into 1, 2, 4.
  if (found->second.size() > 1) std::sort(out.begin(), out.end(), before);
  return out;
}

}  // namespace engine
