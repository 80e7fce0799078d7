#pragma once
// Active objects by tag, in scene order, so a tag lookup costs what it finds: switched-off
// objects (whole levels not played) are not in it. An object is listed exactly while it is
// live, active in the hierarchy and tagged; objects that keep the default tag are not indexed
// (a lookup of it walks the tree).

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Object;

class TagIndex {
 public:
  static constexpr std::string_view kUntagged = "Untagged";

  // Just after the object's own activeInHierarchy changed (not its subtree's).
  void activated(Object& o);
  void deactivated(Object& o);
  // `o`'s subtree just moved within the tree (its active objects left before the move).
  void addTree(Object& o);
  // `o` and its subtree are about to leave the tree (or move within it).
  void removeTree(Object& o);
  void retag(Object& o, std::string_view oldTag);
  void clear() { byTag_.clear(); }

  // Every active object with the tag, in scene order; null for none.
  const std::vector<Object*>* objects(std::string_view tag) const;

 private:
  void add(Object& o, const std::string& tag);
  void remove(Object& o, std::string_view tag);

  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::vector<Object*>, Hash, std::equal_to<>> byTag_;
};

}  // namespace engine
