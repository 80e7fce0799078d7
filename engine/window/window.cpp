/*
 * Opens an SDL window with an OpenGL or OpenGL ES context and keeps both until the destructor. The
 * constructor starts video, checks the driver, sets the GL attributes, then makes the window and
 * the context and checks what it got. A failure after video has started undoes the earlier steps
 * by hand before throwing, because the destructor does not run for an object whose constructor
 * threw. SDL counts the starts of a subsystem, so each successful start is paired with one quit,
 * also in displayProblem(), which runs the first two checks alone.
 */
#include "window/window.h"

#include <string>

#include <SDL.h>
#include <epoxy/gl.h>
#include <fmt/format.h>

#include "log/log.h"
#include "window/window_options.h"

namespace engine {
namespace {

constexpr const char* kHint = "Run with --headless to play without a window.";

[[noreturn]] void fail(const std::string& cause) { throw WindowError(fmt::format("{} {}", cause, kHint)); }

// With SDL's video started: why no window can be seen, or empty.
std::string videoDriverProblem() {
  // SDL falls back on drivers that draw nowhere; a game in them would run unseen until killed.
  const std::string driver = SDL_GetCurrentVideoDriver();
  if (driver == "offscreen" || driver == "dummy")
    return fmt::format("cannot open the game window: no display could be reached (only SDL's \"{}\" video driver, "
                       "which shows nothing). {}",
                       driver, kHint);
  return {};
}

}  // namespace

std::string Window::displayProblem() {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    return fmt::format("cannot open the game window: no display could be reached ({}). {}", SDL_GetError(), kHint);
  std::string problem = videoDriverProblem();
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return problem;
}

Window::Window(const WindowOptions& options) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    fail(fmt::format("cannot open the game window: no display could be reached ({}).", SDL_GetError()));
  if (std::string problem = videoDriverProblem(); !problem.empty()) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // This text already ends with the hint, so it is thrown as it is and not through fail(), which
    // would add it again.
    throw WindowError(problem);
  }
  const char* wanted = options.gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core";
  // The attributes apply to windows and contexts created afterwards, so they must be set before
  // SDL_CreateWindow.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, options.gles ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      options.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  // Desktop fullscreen keeps the display's own resolution; options.size does not change it.
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.size.x,
                             options.size.y, flags);
  if (!window_) {
    // Copied before the cleanup, whose SDL calls could replace the error text.
    const std::string why = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    fail(fmt::format("cannot open the game window: {}.", why));
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    const std::string why = SDL_GetError();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    fail(fmt::format("cannot open the game window: this display offers no {} context ({}).", wanted, why));
  }
  // The shaders pick their dialect from the context, so it must be the kind asked for.
  const int version = epoxy_gl_version();
  // epoxy gives the version as major * 10 + minor, so 3.3 is 33. The kind is wrong when both flags
  // are equal: a desktop context though gles was asked for, or an ES one though it was not. A
  // newer version of the right kind passes, such as 46 against 33.
  if (epoxy_is_desktop_gl() == options.gles || version < (options.gles ? 30 : 33)) {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    fail(fmt::format("cannot open the game window: the game needs {}, this display offers {}{}.{}.", wanted,
                     epoxy_is_desktop_gl() ? "OpenGL " : "OpenGL ES ", version / 10, version % 10));
  }
  // Adaptive vsync where the driver has it, else plain vsync.
  if (options.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  if (!options.vsync) SDL_GL_SetSwapInterval(0);
  log::info("window {}x{} on {} ({})", options.size.x, options.size.y,
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)), reinterpret_cast<const char*>(glGetString(GL_VERSION)));
}

Window::~Window() {
  // The reverse order of creation: the context was made for the window, and both need the video
  // subsystem.
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

glm::ivec2 Window::windowSize() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

// The desktop flag includes the bit of plain SDL_WINDOW_FULLSCREEN, so either mode counts as
// fullscreen.
bool Window::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void Window::setFullscreen(bool on) { SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0); }

void Window::swap() { SDL_GL_SwapWindow(window_); }

}  // namespace engine
