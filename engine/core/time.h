#pragma once
// Game and real time as the frame sees them.

#include <cstdint>

namespace engine {

struct Time {
  // Physics runs at 50 Hz whatever the frame rate.
  static constexpr float kFixedStep = 0.02f;
  // A long stall (a debugger break, a slow load) never turns into one huge game step.
  static constexpr float kMaxFrameStep = 1.0f / 3.0f;
  // The fastest time may run where scripts and the console set it; beyond it a frame's game
  // time is capped anyway, so a larger scale would only mislead.
  static constexpr float kMaxTimeScale = 100.0f;

  double time = 0;          // game time since start; stands still at time scale 0
  float deltaTime = 0;      // game time of this frame (the fixed step inside physics steps)
  double realTime = 0;      // real time since start
  float realDeltaTime = 0;  // real time of this frame
  float timeScale = 1;
  // Another screen covers the game (a full-screen video): game time stands still whatever
  // the time scale, real time goes on, and sounds hold where they are.
  bool applicationPaused = false;
  double fixedTime = 0;     // game time of the last physics step
  std::int64_t frameCount = 0;
  bool inPhysicsStep = false;
};

}  // namespace engine
