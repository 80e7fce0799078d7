#include "scene/tag_index.h"

#include <algorithm>

#include "scene/object.h"
#include "scene/scene_order.h"

namespace engine {

namespace {

bool before(const Object* a, const Object* b) { return comesBefore(*a, *b); }

}  // namespace

void TagIndex::add(Object& o, const std::string& tag) {
  if (tag == kUntagged) return;
  auto it = byTag_.find(tag);
  if (it == byTag_.end()) it = byTag_.emplace(tag, std::vector<Object*>{}).first;
  auto& list = it->second;
  // Activation goes in scene order, so nearly always this appends.
  if (list.empty() || comesBefore(*list.back(), o)) {
    list.push_back(&o);
    return;
  }
  list.insert(std::upper_bound(list.begin(), list.end(), &o, before), &o);
}

void TagIndex::remove(Object& o, std::string_view tag) {
  if (tag == kUntagged) return;
  auto it = byTag_.find(tag);
  if (it == byTag_.end()) return;
  auto& list = it->second;
  // The list is in scene order and `o` is still where it was: a binary search finds it.
  auto at = std::lower_bound(list.begin(), list.end(), &o, before);
  if (at == list.end() || *at != &o) at = std::find(list.begin(), list.end(), &o);
  if (at != list.end()) list.erase(at);
}

void TagIndex::activated(Object& o) { add(o, o.tag()); }

void TagIndex::deactivated(Object& o) { remove(o, o.tag()); }

void TagIndex::addTree(Object& o) {
  // An inactive object has nothing active below it.
  if (!o.activeInHierarchy()) return;
  add(o, o.tag());
  for (const auto& c : o.builtChildren()) addTree(*c);
}

void TagIndex::removeTree(Object& o) {
  if (!o.activeInHierarchy()) return;
  remove(o, o.tag());
  for (const auto& c : o.builtChildren()) removeTree(*c);
}

void TagIndex::retag(Object& o, std::string_view oldTag) {
  if (!o.activeInHierarchy()) return;
  remove(o, oldTag);
  add(o, o.tag());
}

const std::vector<Object*>* TagIndex::objects(std::string_view tag) const {
  auto it = byTag_.find(tag);
  return it == byTag_.end() ? nullptr : &it->second;
}

}  // namespace engine
