#pragma once
// A real window with a GL context (under Xvfb in tests and CI) and a world that draws into
// it; frames are rendered and read back before the swap.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <SDL.h>

#include "core/world.h"
#include "minimap/install.h"
#include "model/install.h"
#include "model/material.h"
#include "model/renderer.h"
#include "render/gl/gl_renderer.h"
#include "render/install.h"
#include "render/render_system.h"
#include "scene/object.h"
#include "scene/scene_manager.h"
#include "ui/install.h"
#include "ui/ui_system.h"
#include "test_graphics.h"
#include "window/screenshot.h"
#include "window/window.h"
#include "window/window_options.h"

namespace engine::test {

class GlFixture : public ::testing::Test {
 public:
  static void SetUpTestSuite() {
    WindowOptions o;
    o.size = {640, 360};
    o.vsync = false;
    o.gles = testOnGles();
    window_ = std::make_unique<Window>(o);
  }
  static void TearDownTestSuite() { window_.reset(); }

 protected:
  std::unique_ptr<World> world;

  void SetUp() override {
    setSize({640, 360});
    WorldOptions wo;
    wo.contentDir = IRONSHIFT_TEST_CONTENT_DIR;
    world = std::make_unique<World>(wo);
    installModel(*world);
    installUi(*world);
    installRender(*world);
    installMinimap(*world);
    render().attach(std::make_unique<GlRenderer>(world->contentDir()));
    syncSizes();
  }
  void TearDown() override {
    render().detach();
    world.reset();
  }

  RenderSystem& render() { return *world->system<RenderSystem>(); }
  static Window& window() { return *window_; }

  // Resizes the window and waits until the drawable follows.
  void setSize(glm::ivec2 size) {
    SDL_SetWindowSize(window_->sdlWindow(), size.x, size.y);
    for (int i = 0; i < 200 && window_->drawableSize() != size; ++i) {
      SDL_PumpEvents();
      SDL_Delay(10);
    }
    ASSERT_EQ(window_->drawableSize(), size) << "the window did not take its new size";
    if (world) syncSizes();
  }
  void syncSizes() {
    const glm::ivec2 px = window_->drawableSize();
    render().setScreenSize(px);
    world->system<UiSystem>()->setScreenSize(glm::vec2(px));
  }
  // One frame through the world (its drawing step renders), read back.
  Pixels frame(float dt = 1.0f / 60.0f) {
    SDL_PumpEvents();
    world->frame(dt);
    const glm::ivec2 px = window_->drawableSize();
    Pixels p = readFramebuffer(px.x, px.y);
    window_->swap();
    return p;
  }
  void load(const std::string& json) { world->scenes().loadFromText("test", json); }

 private:
  static inline std::unique_ptr<Window> window_;
};

// Colour distance per channel, for "about this colour" checks.
inline int maxChannelDiff(glm::u8vec4 a, glm::u8vec4 b) {
  int d = 0;
  for (int i = 0; i < 3; ++i) d = std::max(d, std::abs(int(a[i]) - int(b[i])));
  return d;
}

inline std::string rgb(glm::u8vec4 c) {
  return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

}  // namespace engine::test
