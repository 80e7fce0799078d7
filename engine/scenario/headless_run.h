#pragma once
// The headless main loop: frames of a fixed 1/60 s of real time, for a number of frames, a
// number of seconds, or until the game (or a signal) asks it to stop.

#include <cstdint>
#include <functional>
#include <optional>

namespace engine {
class World;
}

namespace engine::scenario {

inline constexpr float kHeadlessFrameTime = 1.0f / 60.0f;

struct RunLength {
  std::optional<std::int64_t> frames;
  std::optional<double> seconds;  // of real time, in whole frames
};

// Runs frames until the length is reached or `stop` answers true (asked before each frame). An
// open-ended run keeps to the wall clock (60 frames a second); a bounded one runs as fast as it
// can. Returns the frames run.
std::int64_t runHeadless(World& world, const RunLength& length, const std::function<bool()>& stop);

}  // namespace engine::scenario
