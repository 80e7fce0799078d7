#pragma once
// Stepwise routines: C++20 coroutines owned by a component.
//
//   Routine TypeText(std::string text) {
//     for (char c : text) { label += c; co_await wait::seconds(0.04f); }
//   }
//   startRoutine(TypeText("Hello"));   // the first step runs here, at once
//
// Awaiting another Routine runs it to its end as a sub-routine.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "core/handle.h"

namespace engine {

class Component;
class RoutineScheduler;
struct RoutineState;

enum class WaitKind { None, NextFrame, PhysicsStep, EndOfFrame, GameSeconds, RealSeconds, Condition };

struct WaitSpec {
  WaitKind kind = WaitKind::None;
  float seconds = 0;
  std::function<bool()> condition;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    RoutineState* state = nullptr;
    Handle parent;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(Handle h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) { destroy(); h_ = std::exchange(o.h_, {}); }
    return *this;
  }
  ~Routine() { destroy(); }

  // Awaiting a routine runs it inside the awaiting one.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  std::coroutine_handle<> await_suspend(Handle awaiting) noexcept;
  void await_resume() const noexcept {}

  Handle handle() const { return h_; }
  bool done() const { return !h_ || h_.done(); }

 private:
  explicit Routine(Handle h) : h_(h) {}
  void destroy() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

// The scheduler's record of one started routine.
struct RoutineState {
  Routine root;
  Routine::Handle leaf;        // the innermost running sub-routine
  Component* owner = nullptr;  // cleared when the owner stops it
  RoutineScheduler* scheduler = nullptr;
  WaitSpec wait;
  double due = 0;              // for timed waits
  std::int64_t armedFrame = 0; // frame the wait was set in
  std::int64_t armedTick = 0;  // physics step or end-of-frame round the wait was set in
  std::optional<double> chainBase;  // due time of the timed wait just ended
  WaitKind chainKind = WaitKind::None;
  bool chained = false;        // the current timed wait counts from an earlier due time
  bool running = false;
  bool stopped = false;
  bool failed = false;
};

// A weak reference to a started routine, for stopping it.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
  bool running() const {
    auto s = state_.lock();
    return s && !s->stopped && !s->root.done();
  }
  std::shared_ptr<RoutineState> lock() const { return state_.lock(); }

 private:
  std::weak_ptr<RoutineState> state_;
};

namespace wait {

struct Awaiter {
  WaitSpec request;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

// Seconds of game time; does not elapse at time scale 0.
inline Awaiter seconds(float s) { return {{WaitKind::GameSeconds, s, {}}}; }
// Seconds of real time; elapses at time scale 0.
inline Awaiter realSeconds(float s) { return {{WaitKind::RealSeconds, s, {}}}; }
inline Awaiter nextFrame() { return {{WaitKind::NextFrame, 0, {}}}; }
inline Awaiter physicsStep() { return {{WaitKind::PhysicsStep, 0, {}}}; }
inline Awaiter endOfFrame() { return {{WaitKind::EndOfFrame, 0, {}}}; }
// Checked once a frame; resumes in the first frame it holds. The condition may capture
// `this`, references and plain values only: g++ 12 destroys a co_await operand's temporaries
// twice, which is harmless only for trivially destructible ones. Keep owned state (a
// shared_ptr, a string) in a local of the routine and capture it by reference.
template <typename F>
Awaiter until(F condition) {
  static_assert(std::is_trivially_destructible_v<F>,
                "capture only this, references and plain values in a wait::until condition");
  return {{WaitKind::Condition, 0, std::function<bool()>(condition)}};
}

}  // namespace wait
}  // namespace engine
