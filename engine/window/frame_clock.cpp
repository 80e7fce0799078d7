/*
 * Times frames with SDL's performance counter. tick() marks the start of a frame and waitForCap()
 * measures from that mark, so the wait belongs after the tick of the same frame.
 */
#include "window/frame_clock.h"

#include <SDL.h>

namespace engine {

FrameClock::FrameClock(int fpsCap)
    : frequency_(SDL_GetPerformanceFrequency()), capSeconds_(fpsCap > 0 ? 1.0 / fpsCap : 0.0) {}

float FrameClock::tick() {
  const std::uint64_t now = SDL_GetPerformanceCounter();
  frameStart_ = now;
  // Zero stands for no previous frame, at the start and after reset(), so time away never becomes
  // one long step.
  if (last_ == 0) {
    last_ = now;
    return 1.0f / 60.0f;
  }
  const double dt = static_cast<double>(now - last_) / static_cast<double>(frequency_);
  last_ = now;
  return static_cast<float>(dt);
}

void FrameClock::waitForCap() {
  if (capSeconds_ <= 0) return;
  for (;;) {
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart_) / static_cast<double>(frequency_);
    const double left = capSeconds_ - spent;
    if (left <= 0) return;
    // Sleep most of it; the last millisecond or so is spun, since sleeps overshoot.
    if (left > 0.002) SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000.0));
  }
}

void FrameClock::reset() { last_ = 0; }

}  // namespace engine
