#pragma once
// Internal to the physics concern: the pairs of colliders touching after a step, kept in
// contact order from one step to the next. A pair that touched last step keeps its place;
// only the pairs new this step are sorted and merged in, so a step costs what changed plus
// one look-up per pair rather than a sort of every pair.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {
class Collider;
}

namespace engine::physics_detail {

// Two colliders touching after a step, in a canonical order: a joined the simulation before b,
// so callbacks come in the same order on every run.
struct Touch {
  Collider* a = nullptr;
  Collider* b = nullptr;
  unsigned long long sa = 0, sb = 0;
  bool trigger = false;
  unsigned heardCallbacks = 0;  // what the objects of both sides heard when it was found
  glm::vec3 point{0.0f};
  glm::vec3 normalOnB{0.0f};  // points from b towards a
  friend bool operator<(const Touch& x, const Touch& y) { return x.sa != y.sa ? x.sa < y.sa : x.sb < y.sb; }
  friend bool operator==(const Touch& x, const Touch& y) { return x.sa == y.sa && x.sb == y.sb; }
};

class TouchOrder {
 public:
  // `found`: this step's touches in any order, a pair possibly more than once (one of those
  // stands for it). Calls `visit(before, now)` for every pair of either step in contact order,
  // with null for the step it is missing from, and keeps this step's pairs for the next.
  template <typename F> void update(const std::vector<Touch>& found, F&& visit);
  // In contact order.
  const std::vector<Touch>& touching() const { return touching_; }
  // Drops the pairs a collider leaving the simulation is in (no exit is reported for them).
  void forget(const Collider& c);

 private:
  // Matches this step's touches to last step's pairs; gathers the new ones, sorted.
  void match(const std::vector<Touch>& found);
  size_t slotOf(const Touch& t) const;

  std::vector<Touch> touching_, next_, fresh_;
  std::vector<std::uint32_t> table_;  // last step's pairs by key: index + 1, 0 when empty
  std::vector<std::int32_t> now_;     // per pair of last step: its touch in `found`, or -1
};

template <typename F> void TouchOrder::update(const std::vector<Touch>& found, F&& visit) {
  match(found);
  next_.clear();
  size_t f = 0;
  for (size_t i = 0; i < touching_.size(); ++i) {
    for (; f < fresh_.size() && fresh_[f] < touching_[i]; ++f) {
      visit(static_cast<const Touch*>(nullptr), &fresh_[f]);
      next_.push_back(fresh_[f]);
    }
    const Touch* now = now_[i] < 0 ? nullptr : &found[static_cast<size_t>(now_[i])];
    visit(&touching_[i], now);
    if (now) next_.push_back(*now);
  }
  for (; f < fresh_.size(); ++f) {
    visit(static_cast<const Touch*>(nullptr), &fresh_[f]);
    next_.push_back(fresh_[f]);
  }
  touching_.swap(next_);
}

}  // namespace engine::physics_detail
