#include "window/main_loop.h"

#include <cstdio>
#include <memory>

#include <SDL.h>

#include "core/stop_signal.h"
#include "core/world.h"
#include "input/input_system.h"
#include "log/log.h"
#include "render/gl/gl_renderer.h"
#include "render/render_system.h"
#include "services/services.h"
#include "store/preference_store.h"
#include "ui/ui_system.h"
#include "window/dev_overlay.h"
#include "window/frame_clock.h"
#include "window/screenshot.h"
#include "window/window.h"
#include "window/window_options.h"
#include "window/window_prefs.h"

namespace engine {
namespace {

constexpr double kNoticeSeconds = 10;

// The sizes the renderer and the UI lay out for: drawable pixels.
void syncSizes(World& world, const Window& window) {
  const glm::ivec2 px = window.drawableSize();
  if (auto* r = world.system<RenderSystem>()) r->setScreenSize(px);
  if (auto* ui = world.system<UiSystem>()) ui->setScreenSize(glm::vec2(px));
}

// Mouse positions come in window units; the UI lays out in drawable pixels, which a high-DPI
// screen has more of.
SDL_Event toDrawablePixels(SDL_Event e, const Window& window) {
  const glm::ivec2 px = window.drawableSize(), units = window.windowSize();
  if (px == units || units.x <= 0 || units.y <= 0) return e;
  const float sx = static_cast<float>(px.x) / static_cast<float>(units.x);
  const float sy = static_cast<float>(px.y) / static_cast<float>(units.y);
  auto scale = [](Sint32& v, float f) { v = static_cast<Sint32>(static_cast<float>(v) * f); };
  if (e.type == SDL_MOUSEMOTION) {
    scale(e.motion.x, sx);
    scale(e.motion.y, sy);
    scale(e.motion.xrel, sx);
    scale(e.motion.yrel, sy);
  } else if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) {
    scale(e.button.x, sx);
    scale(e.button.y, sy);
  }
  return e;
}

// F11: the next run opens the way the player left it, as with --fullscreen or --windowed.
void toggleFullscreen(World& world, Window& window) {
  const bool on = !window.fullscreen();
  window.setFullscreen(on);
  if (PreferenceStore* prefs = world.prefsIfOpen()) prefs->setInt(kWindowFullscreenKey, on ? 1 : 0);
}

int runOpen(World& world, const WindowOptions& options, Window& window, ConsoleRunner console) {
  RenderSystem* render = world.system<RenderSystem>();
  render->attach(std::make_unique<GlRenderer>(world.contentDir()));
  // The GPU renderer must go while the context is still there, whatever ends the loop.
  struct Detach {
    RenderSystem* r;
    ~Detach() { r->detach(); }
  } detach{render};

  DevOverlay overlay(world, window, std::move(console));
  if (!options.notice.empty()) overlay.showNotice(options.notice, kNoticeSeconds);
  InputSystem* input = world.system<InputSystem>();
  FrameClock clock(options.fpsCap);
  const bool screenshot = options.screenshotAfter >= 0;
  // A screenshot run never waits for focus: it may have none (a virtual display).
  const bool pauses = options.pauseOnFocusLoss && !screenshot;
  bool running = true, paused = false;
  size_t nextCapture = 0;
  syncSizes(world, window);

  // Ctrl-C or SIGTERM ends the loop within a frame, paused or not; the caller gives the exit status.
  while (running && !stopSignal()) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) running = false;
      if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F11) toggleFullscreen(world, window);
      if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F1) overlay.toggle();
      if (e.type == SDL_WINDOWEVENT) {
        switch (e.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED: syncSizes(world, window); break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            if (pauses) paused = true;
            if (auto* ui = world.system<UiSystem>()) ui->cancelPointers();
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED: paused = false; break;
          default: break;
        }
      }
      // What the overlay takes (typing in its console, dragging its windows) the game does not.
      if (overlay.handleEvent(e)) continue;
      if (input) input->handleEvent(toDrawablePixels(e, window));
    }
    if (!running) break;
    if (paused) {
      SDL_WaitEventTimeout(nullptr, 100);
      clock.reset();
      continue;
    }

    const float dt = clock.tick();
    world.frame(options.fixedStep > 0 ? static_cast<float>(options.fixedStep) : dt);  // draws the scene and the UI
    overlay.draw();
    // The game's own quit (the exit dialog) ends the loop after this frame is shown.
    if (auto* services = world.system<Services>(); services && services->quitRequested()) running = false;
    if (nextCapture < options.captureTimes.size() && world.time().time >= options.captureTimes[nextCapture]) {
      const glm::ivec2 px = window.drawableSize();
      if (options.onCapture) options.onCapture(readFramebuffer(px.x, px.y), world.time().time);
      // One frame for every time already passed: a long frame does not hand over copies.
      while (nextCapture < options.captureTimes.size() && world.time().time >= options.captureTimes[nextCapture])
        ++nextCapture;
    }
    if (screenshot && world.time().time >= options.screenshotAfter) {
      const glm::ivec2 px = window.drawableSize();
      savePng(readFramebuffer(px.x, px.y), options.screenshotFile);
      log::info("screenshot saved to {} at {:.2f} s", options.screenshotFile.string(), world.time().time);
      running = false;
    }
    window.swap();
    clock.waitForCap();
  }
  return 0;
}

}  // namespace

int runWindowed(World& world, const WindowOptions& options, ConsoleRunner console) {
  if (!world.system<RenderSystem>()) {
    std::fprintf(stderr, "ironshift: the render concern is not installed; the window has nothing to draw with\n");
    return 1;
  }
  std::unique_ptr<Window> window;
  try {
    window = std::make_unique<Window>(options);
  } catch (const WindowError& e) {
    std::fprintf(stderr, "ironshift: %s\n", e.what());
    return kNoWindowStatus;
  }
  try {
    return runOpen(world, options, *window, std::move(console));
  } catch (const Error& e) {
    // A shader that does not build, a screenshot that cannot be written.
    std::fprintf(stderr, "ironshift: %s\n", e.what());
    return 1;
  }
}

}  // namespace engine
