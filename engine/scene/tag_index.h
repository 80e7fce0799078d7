#pragma once
// Live objects by tag, in scene order, so a tag lookup costs what it returns. Objects that
// keep the default tag are not indexed (a lookup of it walks the tree).

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Object;

class TagIndex {
 public:
  static constexpr std::string_view kUntagged = "Untagged";

  // `o` and its subtree joined the tree; `appended` when they come after every object already
  // in it (new roots), which keeps the lists sorted by appending.
  void addTree(Object& o, bool appended);
  // `o` and its subtree are about to leave the tree (or move within it).
  void removeTree(Object& o);
  void retag(Object& o, std::string_view oldTag);
  void clear() { byTag_.clear(); }

  // Every indexed object with the tag, active or not, in scene order; null for none.
  const std::vector<Object*>* objects(std::string_view tag) const;

 private:
  void add(Object& o, const std::string& tag, bool appended);
  void remove(Object& o, std::string_view tag);

  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::vector<Object*>, Hash, std::equal_to<>> byTag_;
};

}  // namespace engine
