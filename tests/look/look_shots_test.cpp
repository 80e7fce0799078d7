// Fixed views of the game in a real 1280 x 720 window under Xvfb with Mesa's software renderer,
// each a seeded run in steps of exactly 1/60 s, compared with the pictures kept in reference/
// (halved in size, in 16 steps a channel). A change that breaks the picture fails here; the run's pictures and their
// differences stay in look_shots/ of the build folder. A change meant to alter the look
// refreshes the references with
//   IRONSHIFT_REFRESH_SHOTS=1 ctest --test-dir build/dev -R window_look
// and the new pictures are committed with it.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include <stb_image.h>

#include "app/install_engine.h"
#include "app/install_game.h"
#include "core/world.h"
#include "log/log.h"
#include "picture_compare.h"
#include "reflect/asset.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "scene/object.h"
#include "scene/scene_manager.h"
#include "scene/template.h"
#include "store/preference_store.h"
#include "window/main_loop.h"
#include "window/screenshot.h"
#include "window/window_options.h"
#include "player/window_level.h"

namespace ironshift::test {
namespace {

constexpr const char* kRobot = "/Forms/RobotPlayer";

// What a view does before its picture: one step at a set game time.
struct Step {
  double at;
  std::function<void(engine::World&)> run;
};

struct View {
  const char* name;
  const char* scene;
  int levelIndex;  // classic level, for GamePlay
  double shotAt;   // game seconds
  std::vector<Step> steps;
};

void PrintTo(const View& v, std::ostream* os) { *os << v.name; }

void key(Uint32 type, SDL_Scancode code, SDL_Keycode sym) { pushKey(type, code, sym); }

// Plays a view's steps at their times (the run is in fixed steps, so they land on set frames).
struct StepPlayer : engine::Component {
  const std::vector<Step>* steps = nullptr;
  size_t next = 0;
  static void reflect(engine::Reflector<StepPlayer>&) {}
  void onFrame() override {
    while (steps && next < steps->size() && world().time().time >= (*steps)[next].at) (*steps)[next++].run(world());
  }
};

// An explosion 9 m before the robot and beside it, clear of its body, as a destroyed enemy
// leaves it.
void explodeAhead(engine::World& w) {
  engine::Object* robot = w.find(kRobot);
  if (!robot) return;
  auto blast = w.assets().load<engine::Template>("templates/fx_explosion.json");
  const glm::vec3 at = robot->transform().position() + robot->transform().forward() * 9.0f + robot->transform().right() * 5.0f +
                        glm::vec3(0, 1.5f, 0);
  w.instantiate(*blast, at, glm::quat(1, 0, 0, 0));
}

const std::vector<View>& views() {
  static const std::vector<View> kViews = {
      // Classic level 7 with its HUD, the robot firing its laser at what comes.
      {"level_combat", "GamePlay", 6, 4.0,
       {{3.0, [](engine::World&) { key(SDL_KEYDOWN, SDL_SCANCODE_G, SDLK_g); }},
        {3.4, [](engine::World&) { key(SDL_KEYUP, SDL_SCANCODE_G, SDLK_g); }}}},
      // The robot half way into the car after a tap on CAR.
      {"form_change", "GamePlay", 6, 2.6,
       {{0.8, [](engine::World& w) { pushPointer(w, "/Canvas_RobotControls/RobotControls/PowerButtons/Car", SDL_MOUSEBUTTONDOWN); }},
        {0.9, [](engine::World& w) { pushPointer(w, "/Canvas_RobotControls/RobotControls/PowerButtons/Car", SDL_MOUSEBUTTONUP); }}}},
      {"explosion", "GamePlay", 6, 2.45, {{2.0, explodeAhead}}},
      {"menu", "MainMenu", 0, 1.0, {}},
  };
  return kViews;
}

std::filesystem::path referenceFile(const View& v) {
  return std::filesystem::path(IRONSHIFT_LOOK_REFERENCES) / (std::string(v.name) + ".png");
}

bool loadPng(const std::filesystem::path& file, engine::Pixels& out) {
  // Top row first, as the window's pixels are (the texture loader asks this thread for the
  // other way round).
  stbi_set_flip_vertically_on_load_thread(0);
  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load(file.string().c_str(), &w, &h, &n, 4);
  if (!px) return false;
  out.width = w;
  out.height = h;
  out.rgba.assign(px, px + static_cast<size_t>(w) * h * 4);
  stbi_image_free(px);
  return true;
}

class LookShots : public testing::TestWithParam<View> {
 protected:
  std::filesystem::path data;
  void TearDown() override { std::filesystem::remove_all(data); }

  // The view's picture, as the references keep it.
  engine::Pixels shoot(const View& v) {
    std::random_device rd;
    data = std::filesystem::temp_directory_path() / ("ironshift-look-" + std::to_string(rd()));
    engine::Pixels shot;
    {
      auto world = makeGameWorld(data);
      world->prefs().setInt("mode", 0);
      world->prefs().setInt("CurrentLevel", v.levelIndex);
      world->types().add<StepPlayer>("StepPlayer");
      engine::Object& o = world->createObject("StepPlayer");
      world->keepAcrossLoads(o);
      o.addComponent<StepPlayer>().steps = &v.steps;
      world->scenes().load(v.scene);
      engine::WindowOptions w = testWindow();
      w.fixedStep = 1.0 / 60.0;
      w.captureTimes = {v.shotAt};
      w.onCapture = [&shot](const engine::Pixels& p, double) { shot = look::keptForm(p); };
      w.screenshotAfter = v.shotAt;
      w.screenshotFile = data / "last.png";
      EXPECT_EQ(engine::runWindowed(*world, w), 0);
    }
    return shot;
  }
};

TEST_P(LookShots, TheViewLooksAsItsReference) {
  const View& v = GetParam();
  const engine::Pixels shot = shoot(v);
  ASSERT_GT(shot.width, 0) << "no picture was taken";
  const std::filesystem::path kept = std::filesystem::path(IRONSHIFT_LOOK_OUTPUT);
  std::filesystem::create_directories(kept);
  engine::savePng(shot, kept / (std::string(v.name) + ".png"));
  if (const char* refresh = std::getenv("IRONSHIFT_REFRESH_SHOTS"); refresh && std::string(refresh) == "1") {
    engine::savePng(shot, referenceFile(v));
    std::cout << "refreshed " << referenceFile(v).string() << "\n";
    return;
  }
  engine::Pixels want;
  ASSERT_TRUE(loadPng(referenceFile(v), want)) << "no reference picture " << referenceFile(v).string()
                                               << " (IRONSHIFT_REFRESH_SHOTS=1 makes it)";
  ASSERT_EQ(shot.width, want.width);
  ASSERT_EQ(shot.height, want.height);
  const look::Likeness l = look::compare(shot, want);
  std::cout << v.name << ": similarity " << l.ssim << ", worst window " << l.worstWindow << ", far pixels "
            << 100 * l.farPixels << " %\n";
  std::string why;
  if (!look::alike(l, why)) {
    engine::savePng(look::difference(shot, want), kept / (std::string(v.name) + ".diff.png"));
    ADD_FAILURE() << v.name << " no longer looks like " << referenceFile(v).string() << ": " << why
                  << "; see " << (kept / v.name).string() << ".png and .diff.png";
  }
}

INSTANTIATE_TEST_SUITE_P(Views, LookShots, testing::ValuesIn(views()),
                         [](const testing::TestParamInfo<View>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace ironshift::test
