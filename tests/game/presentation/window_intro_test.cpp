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

#include "app/install_engine.h"
#include "app/install_game.h"
#include "core/subsystem.h"
#include "core/world.h"
#include "log/log.h"
#include "reflect/reflector.h"
#include "render/render_system.h"
#include "scene/component.h"
#include "scene/object.h"
#include "scene/scene_manager.h"
#include "services/services.h"
#include "store/preference_store.h"
#include "ui/ui_system.h"
#include "window/main_loop.h"
#include "window/screenshot.h"
#include "window/window_options.h"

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
        key(SDL_KEYDOWN);
        key(SDL_KEYUP);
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

  void key(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    e.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&e);
  }

  // A press and release at the centre of a widget, in window units.
  bool tap(const std::string& path) {
    auto* ui = world().system<engine::UiSystem>();
    engine::Object* o = world().find(path);
    auto rect = ui && o ? ui->screenRectOf(*o) : std::nullopt;
    if (!rect) {
      trouble = "no " + path + " on screen";
      return false;
    }
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    int units = 0, pixels = 0, h = 0;
    SDL_GetWindowSize(window, &units, &h);
    SDL_GL_GetDrawableSize(window, &pixels, &h);
    const float toUnits = pixels > 0 ? static_cast<float>(units) / static_cast<float>(pixels) : 1.0f;
    const glm::vec2 p = rect->centre() * toUnits;
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.clicks = 1;
      e.button.x = static_cast<Sint32>(p.x);
      e.button.y = static_cast<Sint32>(p.y);
      SDL_PushEvent(&e);
    }
    return true;
  }
};

struct WindowIntro : testing::Test {
  std::filesystem::path data;
  std::unique_ptr<engine::World> world;
  ShotRecorder* recorder = nullptr;

  IntroPlayer& open() {
    std::random_device rd;
    data = std::filesystem::temp_directory_path() / ("ironshift-window-intro-" + std::to_string(rd()));
    engine::log::setStderrLevel(engine::log::Level::warning);
    world = std::make_unique<engine::World>(engine::WorldOptions{IRONSHIFT_CONTENT_DIR, 1});
    world->setPrefs(engine::PreferenceStore::open(data));
    world->scenes().readBuildOrder();
    installEngine(*world, EngineOptions{.headless = false});
    installGame(*world);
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
    engine::WindowOptions o;
    o.size = {1280, 720};
    o.pauseOnFocusLoss = false;  // Xvfb has no window manager to hand the focus around
    return engine::runWindowed(*world, o);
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
  // Frames here are real ones, up to a third of a second each on a busy machine, and a shot
  // is seen in the first frame after it is due; the exact times are the scripts' to check.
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
