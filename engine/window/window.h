#pragma once
// The game window: SDL2 with an OpenGL 3.3 core or, as on phones, an OpenGL ES 3.0 context
// (libepoxy loads the functions),
// high-DPI aware, resizable, with desktop fullscreen. Opening fails with one WindowError that
// names the cause (no display, no OpenGL 3.3) and points to --headless.

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "core/error.h"

struct SDL_Window;

namespace engine {

struct WindowOptions;

class WindowError : public Error {
 public:
  using Error::Error;
};

class Window {
 public:
  explicit Window(const WindowOptions& options);
  // Why no window could be seen (no display, or only SDL's drivers that show nothing), as the
  // one line to print; empty when a display is there. Opens nothing.
  static std::string displayProblem();
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Pixels the GL draws into (more than the window size on high-DPI screens).
  glm::ivec2 drawableSize() const;
  glm::ivec2 windowSize() const;
  bool fullscreen() const;
  void setFullscreen(bool on);
  void swap();

  SDL_Window* sdlWindow() const { return window_; }
  void* glContext() const { return context_; }

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
};

}  // namespace engine
