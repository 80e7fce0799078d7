// The developer overlay draws over the frame when shown, and takes only the events aimed at it.
#include "gl_fixture.h"
#include "window/dev_overlay.h"

namespace engine::test {
namespace {

struct OverlayTest : GlFixture {
  // One frame with the overlay drawn over it, read back before the swap.
  Pixels frameWith(DevOverlay& overlay) {
    SDL_PumpEvents();
    world->frame(1.0f / 60);
    overlay.draw();
    const glm::ivec2 px = window().drawableSize();
    Pixels p = readFramebuffer(px.x, px.y);
    window().swap();
    return p;
  }
};

int nonBlack(const Pixels& p, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (maxChannelDiff(p.at(x, y), {0, 0, 0, 255}) > 8) ++n;
  return n;
}

TEST_F(OverlayTest, ShownWithItsToggleItDrawsAndTakesTheMouseOverItsWindows) {
  load(R"({"objects": [{"name": "Cam", "components": [{"type": "Camera", "clearColor": [0, 0, 0, 1]}]},
                       {"name": "Crate", "position": [0, 0, 5]}]})");
  DevOverlay overlay(*world, window());
  auto withOverlay = [&] { return frameWith(overlay); };
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 60;
  move.motion.y = 60;
  EXPECT_FALSE(overlay.handleEvent(move)) << "hidden, it takes nothing";
  EXPECT_EQ(nonBlack(withOverlay(), 0, 0, 300, 200), 0);

  overlay.toggle();
  ASSERT_TRUE(overlay.visible());
  withOverlay();
  overlay.handleEvent(move);
  const Pixels p = withOverlay();
  EXPECT_GT(nonBlack(p, 0, 0, 300, 200), 5000) << "the scene tree window covers the top-left";
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_LEFT;
  press.button.x = 60;
  press.button.y = 60;
  EXPECT_TRUE(overlay.handleEvent(press)) << "a click on its window is the overlay's";
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_SPACE;
  key.key.keysym.scancode = SDL_SCANCODE_SPACE;
  EXPECT_FALSE(overlay.handleEvent(key)) << "no text field has focus: the key is the game's";

  overlay.toggle();
  EXPECT_EQ(nonBlack(withOverlay(), 0, 0, 300, 200), 0);
}

// The one notice the player gets at start-up (a data folder it cannot save to) shows at the
// top while it lasts, with the overlay itself hidden, and takes no input.
TEST_F(OverlayTest, ANoticeShowsAtTheTopForItsTimeWithTheOverlayHidden) {
  load(R"({"objects": [{"name": "Cam", "components": [{"type": "Camera", "clearColor": [0, 0, 0, 1]}]}]})");
  DevOverlay overlay(*world, window());
  auto frame = [&] { return frameWith(overlay); };
  const glm::ivec2 px = window().drawableSize();
  auto topBand = [&](const Pixels& p) { return nonBlack(p, px.x / 4, 0, px.x * 3 / 4, 60); };
  EXPECT_EQ(topBand(frame()), 0);
  overlay.showNotice("Progress will not be saved: /nowhere cannot be written.", 0.5);
  ASSERT_TRUE(overlay.noticeShowing());
  frame();  // Dear ImGui sizes a window to its text in the frame before it shows it
  EXPECT_GT(topBand(frame()), 300) << "the notice is drawn at the top";
  EXPECT_FALSE(overlay.visible());
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_LEFT;
  press.button.x = px.x / 2;
  press.button.y = 20;
  EXPECT_FALSE(overlay.handleEvent(press)) << "a click on the notice is the game's";
  SDL_Delay(600);
  EXPECT_FALSE(overlay.noticeShowing());
  EXPECT_EQ(topBand(frame()), 0) << "the notice is gone after its time";
}

}  // namespace
}  // namespace engine::test
