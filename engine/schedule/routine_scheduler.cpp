/*
 * Drives coroutines from one wait to the next. start runs a routine at once; when it reaches a
 * wait, arm records the request on its RoutineState, and the resume...Waiters passes test that
 * with ready and continue the routine through resume. Nested routines share one state, whose leaf
 * names the innermost coroutine, the one to continue. Stopping only marks the state; the collect
 * at the end of a pass drops marked entries.
 */
#include "schedule/routine_scheduler.h"

#include <algorithm>

#include "core/time.h"
#include "core/world.h"
#include "log/log.h"
#include "scene/component.h"

namespace engine {

// --- The coroutine plumbing ---

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto& p = h.promise();
  // A finished child makes its parent the leaf again and hands control straight to it. After a
  // failure the parent is not continued here, so an error in a nested routine ends the whole
  // chain.
  if (p.parent && p.state && !p.state->failed) {
    p.state->leaf = p.parent;
    return p.parent;
  }
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  std::string what = "unknown exception";
  try {
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  if (state) state->failed = true;
  log::error("routine ended by an error: {}", what);
}

std::coroutine_handle<> Routine::await_suspend(Handle awaiting) noexcept {
  auto& p = h_.promise();
  p.parent = awaiting;
  // The child borrows the parent's state, so a wait reached inside it arms the same scheduler
  // entry.
  p.state = awaiting.promise().state;
  if (p.state) p.state->leaf = h_;
  return h_;
}

void wait::Awaiter::await_suspend(Routine::Handle h) {
  RoutineState* s = h.promise().state;
  if (s && s->scheduler) s->scheduler->arm(*s, request);
}

// --- The scheduler ---

RoutineScheduler::~RoutineScheduler() = default;

RoutineHandle RoutineScheduler::start(Component& owner, Routine routine) {
  if (routine.done()) return {};
  owner.internal().scheduled = true;
  auto s = std::make_shared<RoutineState>();
  s->root = std::move(routine);
  s->leaf = s->root.handle();
  s->leaf.promise().state = s.get();
  s->owner = &owner;
  s->scheduler = this;
  // Listed before its first run, so a stopAll called from inside that run already finds it.
  routines_.push_back(s);
  resume(s);
  return RoutineHandle(s);
}

void RoutineScheduler::stop(const RoutineHandle& h) {
  if (auto s = h.lock()) s->stopped = true;
}

void RoutineScheduler::stopAll(const Component& owner) {
  for (auto& s : routines_)
    if (s->owner == &owner) s->stopped = true;
}

size_t RoutineScheduler::count() const {
  return static_cast<size_t>(std::count_if(routines_.begin(), routines_.end(), [](const auto& s) {
    return !s->stopped && !s->root.done();
  }));
}

void RoutineScheduler::arm(RoutineState& s, const WaitSpec& request) {
  s.wait = request;
  s.armedFrame = time_.frameCount;
  s.chained = false;
  switch (request.kind) {
    case WaitKind::PhysicsStep: s.armedTick = physicsSteps_; break;
    case WaitKind::EndOfFrame: s.armedTick = endOfFrameRounds_; break;
    case WaitKind::GameSeconds:
    case WaitKind::RealSeconds: {
      // A wait that follows one that just ended counts from when that one was due, so
      // chains of short waits keep their total time at any frame rate.
      double now = request.kind == WaitKind::GameSeconds ? time_.time : time_.realTime;
      // chainBase is only set while resume runs the leaf after a timed wait. Example: a game wait
      // due at 1.0 resumes at 1.03; a following game wait of 0.5 is due at 1.5, not 1.53.
      s.chained = s.chainBase.has_value() && s.chainKind == request.kind;
      s.due = (s.chained ? *s.chainBase : now) + std::max(0.0f, request.seconds);
      break;
    }
    default: break;
  }
}

bool RoutineScheduler::ready(const RoutineState& s) const {
  const bool earlierFrame = s.armedFrame < time_.frameCount;
  switch (s.wait.kind) {
    case WaitKind::None: return true;
    case WaitKind::NextFrame: return earlierFrame;
    case WaitKind::PhysicsStep: return s.armedTick < physicsSteps_;
    case WaitKind::EndOfFrame: return s.armedTick < endOfFrameRounds_;
    case WaitKind::GameSeconds:
    case WaitKind::RealSeconds: {
      double now = s.wait.kind == WaitKind::GameSeconds ? time_.time : time_.realTime;
      if (now < s.due) return false;
      // A wait armed in this frame may end in it only if it is chained and longer than zero.
      // Otherwise a loop of zero-length waits would be resumed over and over within one frame.
      return earlierFrame || (s.chained && s.wait.seconds > 0);
    }
    // The condition is not called in the frame that armed it, and an empty one counts as met.
    case WaitKind::Condition: return earlierFrame && (!s.wait.condition || s.wait.condition());
  }
  return false;
}

void RoutineScheduler::resume(const std::shared_ptr<RoutineState>& s) {
  if (s->stopped || s->root.done()) return;
  const WaitKind ended = s->wait.kind;
  if (ended == WaitKind::GameSeconds || ended == WaitKind::RealSeconds) {
    // Must be set before the leaf runs, because the next arm reads it during that run.
    s->chainBase = s->due;
    s->chainKind = ended;
  }
  s->wait = WaitSpec{};
  s->running = true;
  s->leaf.resume();
  s->running = false;
  s->chainBase.reset();
  if (s->failed || s->root.done()) s->stopped = true;
}

void RoutineScheduler::resumePhysicsStepWaiters() {
  // The size is taken once, so routines started during the pass are left out. Indexing and the
  // copied pointer keep the loop valid when start grows the vector.
  for (size_t i = 0, n = routines_.size(); i < n; ++i) {
    auto s = routines_[i];
    if (!s->stopped && s->wait.kind == WaitKind::PhysicsStep && ready(*s)) resume(s);
  }
  collect();
}

void RoutineScheduler::resumeFrameWaiters() {
  // Repeats while chained timed waits fall due within this frame; other waits wait a frame.
  for (int round = 0; round < 1000; ++round) {
    bool any = false;
    // Here the size is read afresh, so routines started during the pass are visited too.
    for (size_t i = 0; i < routines_.size(); ++i) {
      auto s = routines_[i];
      if (s->stopped) continue;
      switch (s->wait.kind) {
        case WaitKind::PhysicsStep:
        case WaitKind::EndOfFrame: continue;
        default: break;
      }
      if (ready(*s)) {
        resume(s);
        any = true;
      }
    }
    if (!any) break;
  }
  collect();
}

void RoutineScheduler::resumeEndOfFrameWaiters() {
  // Counted up before the checks: a wait armed at 4 is ready at 5, while one armed again during
  // this pass records 5 and stays until the next round.
  ++endOfFrameRounds_;
  for (size_t i = 0, n = routines_.size(); i < n; ++i) {
    auto s = routines_[i];
    if (!s->stopped && s->wait.kind == WaitKind::EndOfFrame && ready(*s)) resume(s);
  }
  collect();
}

void RoutineScheduler::collect() {
  // Frames of stopped routines are freed here, never while they run.
  std::erase_if(routines_, [](const std::shared_ptr<RoutineState>& s) {
    if (!s->stopped || s->running) return false;
    s->root = Routine();
    return true;
  });
}

}  // namespace engine
