#pragma once
// Delayed calls of named operations: once after a delay, or repeatedly at an interval, in
// game time. Due calls run in due-time order, ties in the order they were scheduled.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/handle.h"

namespace engine {

class Component;
struct OpInfo;
struct Time;

class DelayedCalls {
 public:
  // Schedules `op` of `target`. A repeat keeps its rhythm: each next run is due one
  // interval after the previous one was due.
  void schedule(Component& target, const OpInfo& op, double now, float delay, float interval, bool repeat);
  void cancel(const Component& target, std::string_view name);
  void cancelAll(const Component& target);
  bool isPending(const Component& target, std::string_view name) const;
  size_t pendingCount() const;
  // Runs every call due by `now`.
  void runDue(double now);

 private:
  struct Call {
    double due;
    std::uint64_t seq;
    Handle<Component> target;
    const Component* owner;  // identity for cancelling, valid while target lives
    const OpInfo* op;
    float interval;
    bool repeat;
    bool cancelled = false;
  };
  static bool later(const Call& a, const Call& b);
  std::vector<Call> heap_;
  std::uint64_t nextSeq_ = 0;
};

}  // namespace engine
