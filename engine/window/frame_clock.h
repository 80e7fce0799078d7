#pragma once
// Measures real frame time and, with a cap, waits out the rest of each frame's share.

#include <cstdint>

namespace engine {

class FrameClock {
 public:
  explicit FrameClock(int fpsCap);
  // Seconds since the previous call (the first call gives 1/60 s).
  float tick();
  // Sleeps until the next frame may start when a cap is set.
  void waitForCap();
  // Forgets the time spent away (a pause), so the next tick is a normal frame.
  void reset();

 private:
  std::uint64_t frequency_;
  std::uint64_t last_ = 0;
  std::uint64_t frameStart_ = 0;
  double capSeconds_ = 0;
};

}  // namespace engine
