/*
 * Keeps component pointers in scene order across a vector of short sorted runs. Insert and erase
 * first binary-search the runs by their last entries, then search inside the one chosen, and
 * afterwards split or join runs to keep their sizes in bounds. Append skips the search and relies
 * on its caller to supply components in order.
 */
#include "core/call_list.h"

#include <algorithm>

#include "scene/component.h"
#include "scene/scene_order.h"

namespace engine {

namespace {

bool inCallOrder(const Component* a, const Component* b) { return comesBefore(*a, *b); }

}  // namespace

void CallList::clear() {
  runs_.clear();
  size_ = 0;
}

void CallList::append(Component& c) {
  // Runs are filled only to half, 256 of 512, so later inserts have room before a split.
  if (runs_.empty() || runs_.back().size() >= kRunMax / 2) runs_.emplace_back().reserve(kRunMax / 2);
  runs_.back().push_back(&c);
  ++size_;
}

void CallList::insert(Component& c) {
  ++size_;
  if (runs_.empty()) {
    runs_.emplace_back().push_back(&c);
    return;
  }
  // The first run that ends after it takes it; past every run's end it goes last.
  auto run = std::partition_point(runs_.begin(), runs_.end(),
                                  [&](const std::vector<Component*>& r) { return !inCallOrder(&c, r.back()); });
  if (run == runs_.end()) {
    runs_.back().push_back(&c);
    splitIfFull(runs_.size() - 1);
    return;
  }
  run->insert(std::upper_bound(run->begin(), run->end(), &c, inCallOrder), &c);
  splitIfFull(static_cast<size_t>(run - runs_.begin()));
}

bool CallList::erase(Component& c) {
  // Where scene order puts it; a list that the tree has moved on from since is searched whole.
  auto run = std::partition_point(runs_.begin(), runs_.end(),
                                  [&](const std::vector<Component*>& r) { return inCallOrder(r.back(), &c); });
  bool found = false;
  if (run != runs_.end()) {
    auto at = std::lower_bound(run->begin(), run->end(), &c, inCallOrder);
    if (at != run->end() && *at == &c) {
      run->erase(at);
      found = true;
    }
  }
  if (!found) {
    for (run = runs_.begin(); run != runs_.end(); ++run)
      if (auto at = std::find(run->begin(), run->end(), &c); at != run->end()) {
        run->erase(at);
        found = true;
        break;
      }
  }
  // `run` now names the run that lost the entry, whichever search found it.
  if (!found) return false;
  --size_;
  joinIfSmall(static_cast<size_t>(run - runs_.begin()));
  return true;
}

void CallList::splitIfFull(size_t run) {
  if (runs_[run].size() <= kRunMax) return;
  auto& full = runs_[run];
  std::vector<Component*> tail(full.begin() + static_cast<std::ptrdiff_t>(full.size() / 2), full.end());
  full.resize(full.size() / 2);
  // This may reallocate `runs_`, so `full` must not be used afterwards. A run of 513 ends up as
  // 256 and 257.
  runs_.insert(runs_.begin() + static_cast<std::ptrdiff_t>(run) + 1, std::move(tail));
}

void CallList::joinIfSmall(size_t run) {
  // Both searches call back() on the runs they probe, so an empty run must not stay.
  if (runs_[run].empty()) {
    runs_.erase(runs_.begin() + static_cast<std::ptrdiff_t>(run));
    return;
  }
  if (runs_[run].size() >= kRunMin) return;
  // With the smaller neighbour, when the two fit in one run.
  const bool hasPrev = run > 0, hasNext = run + 1 < runs_.size();
  if (!hasPrev && !hasNext) return;
  // `into` is the left run of the pair, so appending the right one keeps the order. For a run of
  // 127 between runs of 300 and 200, the right neighbour is smaller: `into` is the run itself, and
  // the 327 entries fit.
  size_t into = hasPrev && (!hasNext || runs_[run - 1].size() <= runs_[run + 1].size()) ? run - 1 : run;
  if (runs_[into].size() + runs_[into + 1].size() > kRunMax) return;
  auto& dst = runs_[into];
  auto& src = runs_[into + 1];
  dst.insert(dst.end(), src.begin(), src.end());
  runs_.erase(runs_.begin() + static_cast<std::ptrdiff_t>(into) + 1);
}

}  // namespace engine
