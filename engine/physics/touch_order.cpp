/*
 * Splits a step's touches into pairs known from the last step and new ones, using a hash table
 * rebuilt from `touching_` on every match. The results in `now_` and `fresh_` are what update
 * merges right afterwards. Pairs are the same when `sa` and `sb` agree; point and normal do not
 * count.
 */
#include "physics/touch_order.h"

#include <algorithm>

namespace engine::physics_detail {

size_t TouchOrder::slotOf(const Touch& t) const {
  const std::uint64_t h = (t.sa * 0x9E3779B97F4A7C15ull) ^ (t.sb * 0xC2B2AE3D27D4EB4Full);
  // The table size is a power of two, so the mask acts as a modulo.
  return static_cast<size_t>(h >> 17) & (table_.size() - 1);
}

void TouchOrder::match(const std::vector<Touch>& found) {
  // Open addressing at most half full, so a probe is short.
  size_t size = 16;
  while (size < touching_.size() * 2) size *= 2;
  table_.assign(size, 0);
  for (size_t i = 0; i < touching_.size(); ++i) {
    size_t s = slotOf(touching_[i]);
    while (table_[s]) s = (s + 1) & (size - 1);
    table_[s] = static_cast<std::uint32_t>(i + 1);
  }
  now_.assign(touching_.size(), -1);
  fresh_.clear();
  for (size_t j = 0; j < found.size(); ++j) {
    const Touch& t = found[j];
    size_t s = slotOf(t);
    for (; table_[s]; s = (s + 1) & (size - 1)) {
      const size_t i = table_[s] - 1;
      if (touching_[i] == t) {
        if (now_[i] < 0) now_[i] = static_cast<std::int32_t>(j);
        break;
      }
    }
    if (!table_[s]) fresh_.push_back(t);
  }
  std::stable_sort(fresh_.begin(), fresh_.end());  // the first of a pair's touches stands for it
  fresh_.erase(std::unique(fresh_.begin(), fresh_.end()), fresh_.end());
}

void TouchOrder::forget(const Collider& c) {
  // erase_if keeps the order of the rest, which the merge in update depends on.
  std::erase_if(touching_, [&](const Touch& t) { return t.a == &c || t.b == &c; });
}

}  // namespace engine::physics_detail
