// The small scene behaviours whose rules a script cannot easily walk through: the shuffle of
// the sprite changer over many draws, curves, spins and the scrolling texture.

#include <cmath>
#include <ostream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/world.h"
#include "log/log.h"
#include "model/install.h"
#include "model/material.h"
#include "model/renderer.h"
#include "presentation/cutscenes.h"
#include "presentation/install.h"
#include "presentation/spinners.h"
#include "presentation/texture_swaps.h"
#include "scene/object.h"
#include "scene/transform.h"

namespace ironshift {
namespace {

// A signed number as a test name can carry it.
std::string signedName(int v) { return v < 0 ? "minus" + std::to_string(-v) : std::to_string(v); }

// Sixty of these make one second of game time, so a speed per second can be checked after
// frames(60).
constexpr float kFrame = 1.0f / 60.0f;

struct Behaviours : ::testing::Test {
  engine::World world{engine::WorldOptions{{}, 3}};
  void SetUp() override {
    engine::installModel(world);
    installPresentation(world);
    engine::log::markRecord();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.frame(kFrame);
  }
};

// --- SpriteChanger ---

class SpriteShuffle : public Behaviours, public ::testing::WithParamInterface<int> {};

// Draws forty rounds and checks two rules. The rounds are cut at multiples of count, not at every
// draw: with three textures, A B C B A C passes although draws 1 to 3 hold B twice. The neighbour
// check also covers the seam between two rounds, where a fresh shuffle could otherwise start with
// the texture just shown.
TEST_P(SpriteShuffle, EveryTextureOnceBeforeAnyAgainAndNeverTwiceRunning) {
  const int count = GetParam();
  engine::Object& o = world.createObject("Changer");
  auto& sc = o.addComponent<SpriteChanger>();
  sc.mat = std::make_shared<engine::Material>();
  // The paths must differ, since the set below counts distinct names to tell whether a round
  // showed every texture.
  for (int i = 0; i < count; ++i) sc.sprites.push_back("textures/t" + std::to_string(i) + ".png");
  std::vector<std::string> shown;
  for (int i = 0; i < count * 40; ++i) {
    sc.SelectRandomEffect();
    shown.push_back(sc.mat->texture);
  }
  EXPECT_NE(shown[0], sc.sprites[0]) << "the first pick is never texture 0";
  for (size_t i = 1; i < shown.size(); ++i) ASSERT_NE(shown[i], shown[i - 1]) << "draw " << i;
  for (size_t start = 0; start + count <= shown.size(); start += static_cast<size_t>(count)) {
    const std::set<std::string> round(shown.begin() + static_cast<long>(start),
                                      shown.begin() + static_cast<long>(start) + count);
    ASSERT_EQ(round.size(), static_cast<size_t>(count)) << "round from draw " << start;
  }
}

// Two is the tightest case: the rules together leave only strict alternation, starting with t1
// because the first pick is never t0.
INSTANTIATE_TEST_SUITE_P(Presentation, SpriteShuffle, ::testing::Values(2, 3, 7),
                         [](const ::testing::TestParamInfo<int>& p) { return std::to_string(p.param) + "_textures"; });

// With a single texture no draw can differ from the one before it, so the call has to return, log
// the count and leave the material without a texture.
TEST_F(Behaviours, SpriteChangerWithOneTextureSaysSoInsteadOfSpinning) {
  engine::Object& o = world.createObject("Lonely");
  auto& sc = o.addComponent<SpriteChanger>();
  sc.mat = std::make_shared<engine::Material>();
  sc.sprites = {"textures/only.png"};
  sc.SelectRandomEffect();
  EXPECT_TRUE(sc.mat->texture.empty());
  EXPECT_TRUE(engine::log::recordContains("SpriteChanger on /Lonely: needs at least two textures, has 1"));
}

// --- Curves and spins ---

struct CurveCase {
  float t, expected;
};

// GoogleTest finds this by argument-dependent lookup and prints a failing case as its time and
// value.
void PrintTo(const CurveCase& c, std::ostream* os) { *os << "at " << c.t << ": " << c.expected; }

class CurveValues : public ::testing::TestWithParam<CurveCase> {};

// Halfway from (0, 0) to (1, 2), t = 0.5 gives 1; halfway from (1, 2) to (3, -2), t = 2 gives 0.
// Times -1 and 5 lie outside the keys and take the end values 0 and -2.
TEST_P(CurveValues, StraightBetweenKeysHeldPastTheEnds) {
  const std::vector<glm::vec2> keys{{0, 0}, {1, 2}, {3, -2}};
  EXPECT_FLOAT_EQ(evaluateCurve(keys, GetParam().t), GetParam().expected);
}

// Test names may not hold a minus sign or a point, so the time goes in as whole tenths: -1 becomes
// at_minus10_tenths and 0.5 becomes at_5_tenths.
INSTANTIATE_TEST_SUITE_P(Presentation, CurveValues,
                         ::testing::Values(CurveCase{-1, 0}, CurveCase{0.5f, 1}, CurveCase{1, 2}, CurveCase{2, 0},
                                           CurveCase{5, -2}),
                         [](const ::testing::TestParamInfo<CurveCase>& p) { return "at_" + signedName(static_cast<int>(std::lround(p.param.t * 10))) + "_tenths"; });

TEST_F(Behaviours, RotatorAddsTheCurveToTheYawAndLevelsTheTilts) {
  engine::Object& o = world.createObject("Swing");
  o.transform().setEulerAngles({20, 0, 10});
  auto& r = o.addComponent<Rotator>();
  // A flat curve gives 1 wherever it is sampled, so ten frames add 10 × 1 × 3 = 30 degrees to a
  // yaw that starts at 0.
  r.curve = {{0, 1}, {10, 1}};
  r.speed = 3;
  frames(10);
  const glm::vec3 e = o.transform().eulerAngles();
  EXPECT_NEAR(e.x, 0, 1e-3);
  EXPECT_NEAR(e.z, 0, 1e-3);
  EXPECT_NEAR(e.y, 30, 1e-2) << "3 degrees a frame, whatever the frame time";
}

TEST_F(Behaviours, SpinnersTurnAboutTheWorldAxesInGameTime) {
  engine::Object& pickup = world.createObject("Pickup");
  pickup.transform().setEulerAngles({30, 0, 0});  // tilted: the spin is still about world up
  pickup.addComponent<Rotation>().speed = 90;
  engine::Object& wheel = world.createObject("Wheel");
  wheel.addComponent<Rotation1>().speed = 180;
  frames(60);
  const glm::vec3 up = pickup.transform().up();
  // A turn about world up leaves the height of the object's own up vector alone, so it stays at
  // cos 30°, about 0.866, whatever angle the spin has reached.
  EXPECT_NEAR(up.y, std::cos(glm::radians(30.0f)), 1e-3) << "the tilt stays";
  EXPECT_NEAR(wheel.transform().eulerAngles().z, 180, 0.05);
  // Frames still run at time scale 0 but game time stands still, so the rotation must stay exactly
  // equal, not just near.
  world.time().timeScale = 0;
  const glm::quat before = wheel.transform().rotation();
  frames(30);
  EXPECT_EQ(wheel.transform().rotation(), before);
}

TEST_F(Behaviours, ScrollingTextureMovesOnlyItsOwnRenderer) {
  auto shared = std::make_shared<engine::Material>();
  engine::Object& road = world.createObject("Road");
  auto& r = road.addComponent<engine::Renderer>();
  r.setMaterials({shared});
  road.addComponent<pani>().scrollSpeed = 0.5f;
  frames(60);
  const double t = world.time().time;
  // The renderer must hold a material of its own by now; otherwise the offset would show on
  // everything that shares this one.
  ASSERT_NE(r.sharedMaterial(0), shared.get());
  EXPECT_NEAR(r.sharedMaterial(0)->textureOffset.y, -t * 0.5, 1e-4);
  EXPECT_EQ(shared->textureOffset, glm::vec2(0.0f));
}

// --- Cutscenes ---

TEST_F(Behaviours, ShipCutsceneRefusesShotsItCannotHold) {
  engine::Object& o = world.createObject("Ship");
  // Kept inactive until the shots and times are filled in, so the component does not start on
  // empty fields.
  o.setActive(false);
  auto& c = o.addComponent<Cutscenecontroller_ShipLevel>();
  c.cutscene = {&world.createObject("A"), &world.createObject("B"), &world.createObject("C")};
  // The count is right but the middle shot lasts no time, which alone must be enough for a
  // refusal.
  c.time = {1, 0, 1};
  o.setActive(true);
  EXPECT_TRUE(engine::log::recordContains(
      "Cutscenecontroller_ShipLevel on /Ship: needs three shots and three positive times"));
  frames(5);  // and no endless cycle within a frame
}

}  // namespace
}  // namespace ironshift
