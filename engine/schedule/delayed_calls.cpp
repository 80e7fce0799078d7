#include "schedule/delayed_calls.h"

#include <algorithm>

#include "core/world.h"
#include "log/log.h"
#include "reflect/type_info.h"
#include "scene/component.h"

namespace engine {

bool DelayedCalls::later(const Call& a, const Call& b) {
  return a.due != b.due ? a.due > b.due : a.seq > b.seq;
}

void DelayedCalls::schedule(Component& target, const OpInfo& op, double now, float delay, float interval,
                            bool repeat) {
  target.internal().scheduled = true;
  heap_.push_back(Call{now + std::max(0.0f, delay), nextSeq_++, Handle<Component>(&target), &target, &op,
                       interval, repeat});
  std::push_heap(heap_.begin(), heap_.end(), later);
}

void DelayedCalls::cancel(const Component& target, std::string_view name) {
  for (auto& c : heap_)
    if (c.owner == &target && c.target && c.op->name == name) c.cancelled = true;
}

void DelayedCalls::cancelAll(const Component& target) {
  for (auto& c : heap_)
    if (c.owner == &target) c.cancelled = true;
}

bool DelayedCalls::isPending(const Component& target, std::string_view name) const {
  for (const auto& c : heap_)
    if (!c.cancelled && c.owner == &target && c.target && c.op->name == name) return true;
  return false;
}

size_t DelayedCalls::pendingCount() const {
  return static_cast<size_t>(std::count_if(heap_.begin(), heap_.end(), [](const Call& c) {
    return !c.cancelled && c.target;
  }));
}

void DelayedCalls::runDue(double now) {
  // Calls scheduled while running wait for a later frame, unless they are a repeat catching
  // up with its rhythm (a long frame may hold several runs of a short interval).
  const std::uint64_t firstNew = nextSeq_;
  std::vector<Call> deferred;
  while (!heap_.empty() && heap_.front().due <= now) {
    std::pop_heap(heap_.begin(), heap_.end(), later);
    Call call = std::move(heap_.back());
    heap_.pop_back();
    if (call.cancelled || !call.target) continue;
    if (call.seq >= firstNew && !call.repeat) {
      deferred.push_back(std::move(call));
      continue;
    }
    Component* target = call.target.get();
    if (call.repeat) {
      // Re-arm before running so that the call can cancel itself.
      Call next = call;
      next.due = call.due + std::max(call.interval, 1e-4f);
      next.seq = nextSeq_++;
      if (call.interval <= 0) next.due = std::max(next.due, now + 1e-6);
      heap_.push_back(std::move(next));
      std::push_heap(heap_.begin(), heap_.end(), later);
    }
    target->world().safeCall(*target, call.op->name.c_str(), [&] { call.op->call(*target, {}); });
  }
  for (auto& c : deferred) {
    heap_.push_back(std::move(c));
    std::push_heap(heap_.begin(), heap_.end(), later);
  }
  // Drop dead entries now and then so the heap does not grow with cancelled calls.
  if (heap_.size() > 64) {
    auto dead = std::count_if(heap_.begin(), heap_.end(), [](const Call& c) { return c.cancelled || !c.target; });
    if (static_cast<size_t>(dead) * 2 > heap_.size()) {
      std::erase_if(heap_, [](const Call& c) { return c.cancelled || !c.target; });
      std::make_heap(heap_.begin(), heap_.end(), later);
    }
  }
}

}  // namespace engine
