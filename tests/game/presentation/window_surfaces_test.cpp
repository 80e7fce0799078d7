// The levels' moving surfaces in the real window under Xvfb: level 10's harbour water scrolls
// past a robot standing on the quay, and a goo vent of level 12 blasts its splash over the
// street. Two frames a second apart are compared where the surface is on screen; the
// pictures are kept in surfaces/ beside the test.
#include <ostream>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "core/world.h"
#include "player/window_level.h"
#include "render/camera.h"
#include "scene/object.h"
#include "window/screenshot.h"

namespace ironshift::test {
namespace {

// Puts the robot where the test looks from, once, on its first frame in the level.
struct Placer : engine::Component {
  glm::vec3 at{0.0f};
  bool placed = false;
  static void reflect(engine::Reflector<Placer>&) {}
  void onFrame() override {
    if (placed) return;
    if (engine::Object* robot = world().find("/Forms/RobotPlayer")) {
      robot->transform().setPosition(at);
      placed = true;
    }
  }
};

struct Frame {
  engine::Pixels picture;
  glm::ivec2 spot{-1, -1};  // where the watched point is on screen
  bool splash = false;
};

// Where `point` lands in a picture of the main camera's view, top-left origin.
glm::ivec2 onScreen(engine::World& world, const glm::vec3& point, const engine::Pixels& p) {
  engine::Object* cam = world.find("/Cameras/MainCamera");
  auto* c = cam ? cam->getComponent<engine::Camera>() : nullptr;
  if (!c) return {-1, -1};
  const glm::vec4 clip = c->projectionMatrix(static_cast<float>(p.width) / p.height) * c->viewMatrix() * glm::vec4(point, 1);
  if (clip.w <= 0) return {-1, -1};
  const float x = (clip.x / clip.w * 0.5f + 0.5f) * p.width, y = (0.5f - clip.y / clip.w * 0.5f) * p.height;
  return {static_cast<int>(x), static_cast<int>(y)};
}

struct Patch {
  glm::vec3 mean{0.0f};
  int changed = 0;  // pixels visibly different from the other picture's
};

// The square of `half` pixels around `spot`, with how much of it changed against `other`.
Patch patch(const engine::Pixels& a, const engine::Pixels& other, glm::ivec2 spot, int half) {
  Patch out;
  int n = 0;
  for (int y = spot.y - half; y <= spot.y + half; ++y)
    for (int x = spot.x - half; x <= spot.x + half; ++x) {
      const auto p = a.at(x, y), q = other.at(x, y);
      out.mean += glm::vec3(p.r, p.g, p.b);
      if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 12) ++out.changed;
      ++n;
    }
  out.mean /= static_cast<float>(n);
  return out;
}

struct SurfaceCase {
  const char* name;
  int levelIndex;
  glm::vec3 robotAt;
  glm::vec3 watched;  // a point of the surface to look at
  bool splashes;      // whether the frames are taken around a vent's blast
};

void PrintTo(const SurfaceCase& c, std::ostream* os) { *os << c.name << " on level index " << c.levelIndex; }

class WindowSurfaces : public WindowLevel, public testing::WithParamInterface<SurfaceCase> {};

TEST_P(WindowSurfaces, TheSurfaceShowsItsTextureAndMovesItBetweenTwoFrames) {
  const SurfaceCase& c = GetParam();
  open(c.levelIndex);
  driver<Placer>("Placer").at = c.robotAt;
  std::optional<Frame> first, second;
  // A vent blasts 10 s into its pulse; the water is watched before the first wave comes.
  captureTimes = c.splashes ? std::vector<double>{9.6, 10.6} : std::vector<double>{1.0, 2.0};
  onCapture = [&](const engine::Pixels& p, double) {
    Frame f{p, onScreen(*world, c.watched, p)};
    if (engine::Object* s = world->find("/Levels/Level_12/GooVent_1/Splash")) f.splash = s->activeInHierarchy();
    (first ? second : first) = f;
  };
  ASSERT_EQ(run(captureTimes.back() + 0.2), 0);
  ASSERT_TRUE(first && second) << "no two frames captured";
  const std::filesystem::path kept = IRONSHIFT_SHOTS_DIR;
  std::filesystem::create_directories(kept);
  engine::savePng(second->picture, kept / (std::string(c.name) + ".png"));

  const glm::ivec2 spot = second->spot;
  ASSERT_TRUE(spot.x > 20 && spot.y > 20 && spot.x < 1260 && spot.y < 700) << "the surface is off screen";
  const Patch after = patch(second->picture, first->picture, spot, 12);
  if (c.splashes) {
    EXPECT_FALSE(first->splash);
    EXPECT_TRUE(second->splash) << "the vent blasted between the frames";
    const Patch before = patch(first->picture, second->picture, spot, 12);
    // The blast also flashes the screen red for the hurt robot, so only green is compared.
    EXPECT_GT(after.mean.g, before.mean.g + 30) << "the street turns goo green";
  } else {
    EXPECT_GT(after.mean.b, after.mean.r + 40) << "the water is blue";
  }
  EXPECT_GT(after.changed, 25 * 25 / 3) << "the surface moved between the frames";
}

INSTANTIATE_TEST_SUITE_P(
    Levels, WindowSurfaces,
    testing::Values(SurfaceCase{"HarbourWater", 9, {20, 0, 84}, {34, 0.05f, 112}, false},
                    SurfaceCase{"GooVentBlast", 11, {40, 0, 90}, {52, 0.3f, 108}, true}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace ironshift::test
