#include "scene/tag_index.h"

#include <algorithm>

#include "scene/object.h"
#include "scene/scene_order.h"

namespace engine {

void TagIndex::add(Object& o, const std::string& tag, bool appended) {
  if (tag == kUntagged) return;
  auto it = byTag_.find(tag);
  if (it == byTag_.end()) it = byTag_.emplace(tag, std::vector<Object*>{}).first;
  auto& list = it->second;
  if (appended || list.empty() || comesBefore(*list.back(), o)) {
    list.push_back(&o);
    return;
  }
  auto at = std::upper_bound(list.begin(), list.end(), &o,
                             [](const Object* x, const Object* y) { return comesBefore(*x, *y); });
  list.insert(at, &o);
}

void TagIndex::remove(Object& o, std::string_view tag) {
  if (tag == kUntagged) return;
  auto it = byTag_.find(tag);
  if (it == byTag_.end()) return;
  auto& list = it->second;
  if (auto at = std::find(list.begin(), list.end(), &o); at != list.end()) list.erase(at);
}

void TagIndex::addTree(Object& o, bool appended) {
  // Depth first is scene order, so a subtree's objects go in one after another.
  forEachInTree(o, [&](Object& each) { add(each, each.tag(), appended); });
}

void TagIndex::removeTree(Object& o) {
  forEachInTree(o, [&](Object& each) { remove(each, each.tag()); });
}

void TagIndex::retag(Object& o, std::string_view oldTag) {
  remove(o, oldTag);
  add(o, o.tag(), false);
}

const std::vector<Object*>* TagIndex::objects(std::string_view tag) const {
  auto it = byTag_.find(tag);
  return it == byTag_.end() ? nullptr : &it->second;
}

}  // namespace engine
