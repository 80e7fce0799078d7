/*
 * Steps the world by a fixed frame time until the limit or the stop callback ends the loop.
 */
#include "scenario/headless_run.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "core/world.h"

namespace engine::scenario {

std::int64_t runHeadless(World& world, const RunLength& length, const std::function<bool()>& stop) {
  std::optional<std::int64_t> limit = length.frames;
  // Seconds win when both lengths are set. A part frame rounds up: 0.51 s is 30.6 frames, so 31
  // run.
  if (length.seconds) limit = static_cast<std::int64_t>(std::ceil(*length.seconds / kHeadlessFrameTime - 1e-6));
  using Clock = std::chrono::steady_clock;
  const auto tick = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kHeadlessFrameTime));
  auto next = Clock::now();
  std::int64_t n = 0;
  while ((!limit || n < *limit) && !(stop && stop())) {
    world.frame(kHeadlessFrameTime);
    ++n;
    if (!limit) {
      // Counts from the last deadline, not from now, so oversleeping does not add up.
      next += tick;
      std::this_thread::sleep_until(next);
    }
  }
  return n;
}

}  // namespace engine::scenario
