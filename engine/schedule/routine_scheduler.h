#pragma once
// Runs the world's stepwise routines: starts them at once, keeps each one's wait, and
// resumes them at the frame step their wait belongs to.

#include <cstdint>
#include <memory>
#include <vector>

#include "schedule/routine.h"

namespace engine {

struct Time;
class Component;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : time_(time) {}
  ~RoutineScheduler();

  RoutineHandle start(Component& owner, Routine routine);
  void stop(const RoutineHandle& h);
  void stopAll(const Component& owner);
  size_t count() const;

  // Records the wait a routine just reached.
  void arm(RoutineState& s, const WaitSpec& request);

  // Frame steps.
  void beginPhysicsStep() { ++physicsSteps_; }
  void resumePhysicsStepWaiters();
  void resumeFrameWaiters();
  void resumeEndOfFrameWaiters();

 private:
  bool ready(const RoutineState& s) const;
  void resume(const std::shared_ptr<RoutineState>& s);
  void collect();

  const Time& time_;
  std::vector<std::shared_ptr<RoutineState>> routines_;
  std::int64_t physicsSteps_ = 0;
  std::int64_t endOfFrameRounds_ = 0;
};

}  // namespace engine
