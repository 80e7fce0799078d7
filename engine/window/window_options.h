#pragma once
// How the game window opens and runs: size, fullscreen, frame pacing, pausing, screenshots.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace engine {

struct Pixels;

struct WindowOptions {
  std::string title = "Ironshift";
  glm::ivec2 size{1280, 720};  // window size in screen units (drawable pixels may be more)
  bool fullscreen = false;     // desktop fullscreen; F11 toggles
  bool vsync = true;
  int fpsCap = 0;              // frames per second at most; 0: vsync alone paces
  bool pauseOnFocusLoss = true;
  // Save what the window shows once this much game time has passed, then quit (< 0: never).
  double screenshotAfter = -1;
  std::filesystem::path screenshotFile;
  bool hidden = false;  // no visible window (tests that only read pixels back)
  // Every frame advances the game by this many seconds, however long it took to draw (> 0), so
  // a run shows the same frames on any machine (screenshot tests); 0: real time.
  double fixedStep = 0;
  // One line shown to the player over the game for its first seconds (empty: none).
  std::string notice;
  bool gles = false;    // an OpenGL ES 3.0 context, the phone's path, instead of GL 3.3 core
  // Frames handed over as drawn, without ending the run: the first frame past each of these
  // game times (in rising order) goes to `onCapture` with the time it was drawn at.
  std::vector<double> captureTimes;
  std::function<void(const Pixels&, double)> onCapture;
};

// "1280x720" as a size; throws Error naming the text when it is not two positive whole numbers.
glm::ivec2 parseWindowSize(std::string_view text);

}  // namespace engine
