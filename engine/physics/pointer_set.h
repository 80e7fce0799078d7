#pragma once
// Internal to the physics concern: a set of pointers filled and emptied every step (the objects
// moved since the last one). Open addressing in one array: no allocation per entry, no division
// in the hash, and emptying it costs a fill of the array.

#include <cstdint>
#include <vector>

namespace engine::physics_detail {

class PointerSet {
 public:
  // Empties the set, with room for `expected` entries at most half full.
  void reset(size_t expected) {
    size_t size = 16;
    while (size < expected * 2) size *= 2;
    slots_.assign(size, nullptr);
  }
  void insert(const void* p) {
    size_t s = slotOf(p);
    for (; slots_[s]; s = (s + 1) & (slots_.size() - 1))
      if (slots_[s] == p) return;
    slots_[s] = p;
  }
  bool contains(const void* p) const {
    for (size_t s = slotOf(p); slots_[s]; s = (s + 1) & (slots_.size() - 1))
      if (slots_[s] == p) return true;
    return false;
  }

 private:
  size_t slotOf(const void* p) const {
    const auto h = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p)) * 0x9E3779B97F4A7C15ull;
    return static_cast<size_t>(h >> 32) & (slots_.size() - 1);
  }

  std::vector<const void*> slots_ = std::vector<const void*>(16, nullptr);
};

}  // namespace engine::physics_detail
