// The intro in the real window under Xvfb, played with SDL events as a player would: its three
// timed shots, a tap on the jump control, the final panel 2.5 s later, a tap on its button and
// into "GamePlay". A picture of each shot is kept beside the test; Escape skips it all.
#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "core/subsystem.h"
#include "core/world.h"
#include "reflect/reflector.h"
#include "render/render_system.h"
#include "scene/component.h"
#include "scene/object.h"
#include "scene/scene_manager.h"
#include "services/services.h"
#include "window/screenshot.h"
#include "window_events.h"

namespace ironshift::test {
namespace {

constexpr int kShots = 4;

bool shown(engine::World& w, const std::string& path) {
  engine::Object* o = w.find(path);
  return o && o->activeInHierarchy();
}

// After the frame is drawn, keeps the first picture of each shot and when it came.
struct ShotRecorder : engine::Subsystem {
  engine::World& world;
  std::filesystem::path folder;
  std::array<double, kShots> shownAt{-1, -1, -1, -1};
  std::array<double, kShots> litFraction{0, 0, 0, 0};
  ShotRecorder(engine::World& w, std::filesystem::path f) : world(w), folder(std::move(f)) {}

  void draw() override {
    if (world.scenes().activeName() != "Intro") return;
    for (int i = 0; i < kShots; ++i) {
      if (shownAt[i] >= 0 || !shown(world, "/Shots/Shot" + std::to_string(i))) continue;
      shownAt[i] = world.time().time;
      const glm::ivec2 px = world.system<engine::RenderSystem>()->screenSize();
      const engine::Pixels pixels = engine::readFramebuffer(px.x, px.y);
      int lit = 0;
      for (int y = 0; y < pixels.height; y += 8)
        for (int x = 0; x < pixels.width; x += 8) {
          const auto c = pixels.at(x, y);
          lit += c.r + c.g + c.b > 60;
        }
      litFraction[i] = lit / (static_cast<double>(pixels.height / 8) * (pixels.width / 8));
      engine::savePng(pixels, folder / ("intro_shot" + std::to_string(i) + ".png"));
    }
  }
};

// Taps the intro's controls when they show, or presses Escape at once, and ends the run in
// "GamePlay".
struct IntroPlayer : engine::Component {
  bool skip = false;
  double jumpedAt = -1, finalAt = -1, playedAt = -1, gamePlayAt = -1;
  double shot2SeenAt = -1;
  std::string trouble;
  static void reflect(engine::Reflector<IntroPlayer>&) {}

  void onFrame() override {
    engine::World& w = world();
    const double now = w.time().time;
    if (w.scenes().activeName() == "GamePlay") {
      if (gamePlayAt < 0) gamePlayAt = now;
      if (now - gamePlayAt > 0.5) w.system<engine::Services>()->quit();
      return;
    }
    if (w.time().realTime > 60) {
      trouble = "still in the intro after a minute";
      w.system<engine::Services>()->quit();
      return;
    }
    if (skip) {
      if (now > 0.5 && playedAt < 0) {
        pushKey(SDL_KEYDOWN);
        pushKey(SDL_KEYUP);
        playedAt = now;
      }
      return;
    }
    if (shot2SeenAt < 0 && shown(w, "/Shots/Shot2")) shot2SeenAt = now;
    // The player looks at shot 2 for a moment before tapping.
    if (jumpedAt < 0 && shot2SeenAt >= 0 && now - shot2SeenAt > 1.0) {
      if (tap("/Canvas_Cutscene/Panel2/JumpButton")) jumpedAt = now;
    }
    if (finalAt < 0 && shown(w, "/Canvas_Cutscene/Panel3")) finalAt = now;
    if (playedAt < 0 && finalAt >= 0 && now - finalAt > 0.5) {
      if (tap("/Canvas_Cutscene/Panel3/PlayButton")) playedAt = now;
    }
  }

  bool tap(const std::string& path) {
    if (tapWidget(world(), path)) return true;
    trouble = "no " + path + " on screen";
    return false;
  }

};

struct WindowIntro : testing::Test {
  std::filesystem::path data;
  std::unique_ptr<engine::World> world;
  ShotRecorder* recorder = nullptr;

  IntroPlayer& open() {
    std::random_device rd;
    data = std::filesystem::temp_directory_path() / ("ironshift-window-intro-" + std::to_string(rd()));
    world = makeGameWorld(data);
    // Added after the renderer, so its drawing hook sees the finished frame.
    std::filesystem::create_directories(IRONSHIFT_SHOTS_DIR);
    recorder = &world->addSystem(std::make_unique<ShotRecorder>(*world, IRONSHIFT_SHOTS_DIR));
    world->types().add<IntroPlayer>("IntroPlayer");
    engine::Object& o = world->createObject("Player");
    world->keepAcrossLoads(o);
    return o.addComponent<IntroPlayer>();
  }
  int run() {
    world->scenes().load("Intro");
    // Every frame is the same slice of game time, so a loaded machine sees each shot and the
    // final panel as late as an idle one: a frame or two, not a third of a second each.
    engine::WindowOptions options = testWindow();
    options.fixedStep = 1.0 / 30;
    return engine::runWindowed(*world, options);
  }
  void TearDown() override {
    world.reset();
    std::filesystem::remove_all(data);
  }
};

TEST_F(WindowIntro, PlaysEachShotThenTheJumpAndTheFinalPanelIntoGamePlay) {
  IntroPlayer& player = open();
  ASSERT_EQ(run(), 0);
  ASSERT_EQ(player.trouble, "");
  const auto& at = recorder->shownAt;
  // A shot is seen in the first frame after it is due and a tap lands a frame or two after it
  // is sent; the exact times are the scripts' to check.
  constexpr double kSlack = 0.5;
  EXPECT_NEAR(at[1] - at[0], 2.0, kSlack);
  EXPECT_NEAR(at[2] - at[0], 4.5, kSlack);
  ASSERT_GE(player.jumpedAt, 0) << "the jump control was never tapped";
  EXPECT_GE(at[3], player.jumpedAt) << "shot 3 comes with the jump";
  EXPECT_NEAR(player.finalAt - player.jumpedAt, 2.5, kSlack);
  EXPECT_GE(player.gamePlayAt, player.playedAt);
  for (int i = 0; i < kShots; ++i) EXPECT_GT(recorder->litFraction[i], 0.5) << "shot " << i << " is dark";
}

TEST_F(WindowIntro, EscapeSkipsStraightIntoGamePlay) {
  IntroPlayer& player = open();
  player.skip = true;
  ASSERT_EQ(run(), 0);
  ASSERT_EQ(player.trouble, "");
  EXPECT_GE(player.gamePlayAt, player.playedAt);
  EXPECT_LT(recorder->shownAt[1], 0) << "skipped before the second shot";
}

}  // namespace
}  // namespace ironshift::test
