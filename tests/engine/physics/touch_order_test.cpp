// The touching pairs kept in contact order across steps: against a plain sort of every pair
// each step, over random steps where pairs start, stay, end, change between solid and trigger,
// come more than once, and lose a collider that leaves the simulation.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <random>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "physics/touch_order.h"

namespace engine::physics_detail {
namespace {

constexpr int kColliders = 24;
// Only their addresses are used, as the colliders; each aligned as an object may be, so that
// binding a Collider reference to one is not flagged by the undefined-behaviour sanitizer.
struct alignas(std::max_align_t) Stand {
  unsigned char byte;
};
std::array<Stand, kColliders> stand;

Collider* colliderNo(int i) { return reinterpret_cast<Collider*>(&stand[static_cast<size_t>(i)]); }

std::string line(const Touch* before, const Touch* now) {
  const Touch& t = now ? *now : *before;
  return fmt::format("{}-{} {} {} {}", t.sa, t.sb, before ? (before->trigger ? "T" : "S") : "_",
                     now ? (now->trigger ? "T" : "S") : "_", now ? now->point.x : -1.0f);
}

// What each step reports, the plain way: sort this step's touches (the first of a pair's
// touches standing for it) and merge them with last step's.
struct SortEveryStep {
  std::vector<Touch> touching;
  std::vector<std::string> update(std::vector<Touch> found) {
    std::stable_sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    std::vector<std::string> out;
    size_t i = 0, j = 0;
    while (i < touching.size() || j < found.size()) {
      if (j == found.size() || (i < touching.size() && touching[i] < found[j])) out.push_back(line(&touching[i++], nullptr));
      else if (i == touching.size() || found[j] < touching[i]) out.push_back(line(nullptr, &found[j++]));
      else out.push_back(line(&touching[i++], &found[j++]));
    }
    touching = found;
    return out;
  }
};

TEST(TouchOrderTest, ReportsWhatASortOfEveryStepReports) {
  std::mt19937 rng(11);
  TouchOrder order;
  SortEveryStep plain;
  std::vector<std::array<int, 3>> standing;  // a, b, trigger
  int reported = 0;
  for (int step = 0; step < 400; ++step) {
    // Most pairs carry on; some end, some start, some change kind.
    std::vector<std::array<int, 3>> next;
    for (auto p : standing) {
      const unsigned roll = rng() % 20;
      if (roll == 0) continue;
      if (roll == 1) p[2] ^= 1;
      next.push_back(p);
    }
    for (int k = static_cast<int>(rng() % 6); k > 0; --k) {
      const int a = static_cast<int>(rng() % kColliders), b = static_cast<int>(rng() % kColliders);
      if (a != b) next.push_back({std::min(a, b), std::max(a, b), static_cast<int>(rng() % 2)});
    }
    standing = next;
    std::vector<Touch> found;
    for (const auto& p : standing) {
      for (unsigned copies = 1 + rng() % 3 / 2; copies > 0; --copies) {
        Touch t;
        t.a = colliderNo(p[0]);
        t.b = colliderNo(p[1]);
        t.sa = static_cast<unsigned long long>(p[0]) + 1;
        t.sb = static_cast<unsigned long long>(p[1]) + 1;
        t.trigger = p[2] != 0;
        t.point.x = static_cast<float>(found.size());  // tells which of a pair's touches stood for it
        found.push_back(t);
      }
    }
    std::shuffle(found.begin(), found.end(), rng);
    std::vector<std::string> got;
    order.update(found, [&](const Touch* before, const Touch* now) { got.push_back(line(before, now)); });
    const std::vector<std::string> want = plain.update(found);
    ASSERT_EQ(got, want) << "step " << step;
    reported += static_cast<int>(got.size());
    ASSERT_TRUE(std::is_sorted(order.touching().begin(), order.touching().end()));
    if (step % 37 == 36) {
      // A collider leaves: its pairs are dropped on both sides, and end without a report.
      const int gone = static_cast<int>(rng() % kColliders);
      order.forget(*colliderNo(gone));
      std::erase_if(plain.touching, [&](const Touch& t) { return t.a == colliderNo(gone) || t.b == colliderNo(gone); });
      std::erase_if(standing, [&](const auto& p) { return p[0] == gone || p[1] == gone; });
    }
  }
  EXPECT_GT(reported, 2000);  // the steps held pairs in every state
}

}  // namespace
}  // namespace engine::physics_detail
