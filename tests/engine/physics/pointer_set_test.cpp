// The per-step pointer set: what went in is found, nothing else is, and a reset empties it,
// also with many entries sharing probes (objects allocated side by side).

#include <gtest/gtest.h>

#include <vector>

#include "physics/pointer_set.h"

namespace engine::physics_detail {
namespace {

TEST(PointerSet, FindsWhatWentInAndNothingElse) {
  std::vector<long> cells(5000);
  PointerSet set;
  for (size_t round = 0; round < 2; ++round) {
    const size_t n = round == 0 ? 3000 : 40;  // shrinks on reset as well as grows
    set.reset(n);
    for (size_t i = 0; i < n; ++i) set.insert(&cells[i * 2]);
    set.insert(&cells[0]);  // twice is once
    for (size_t i = 0; i < 2 * n; ++i) ASSERT_EQ(set.contains(&cells[i]), i % 2 == 0) << "round " << round << " cell " << i;
    EXPECT_FALSE(set.contains(nullptr));
  }
  set.reset(0);
  EXPECT_FALSE(set.contains(&cells[0]));
}

}  // namespace
}  // namespace engine::physics_detail
