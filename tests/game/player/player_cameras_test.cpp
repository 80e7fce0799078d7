// The drag-to-orbit camera and the edge anchoring of a piece of an orthographic view.

#include <string>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "input/input_system.h"
#include "player/player_cameras.h"
#include "robot_world.h"

namespace ironshift::test {
namespace {

// Runs camera-side components in small JSON scenes and compares the transforms they leave with
// numbers worked out by hand. The orbit test feeds pointer and mouse events to the input system
// one frame at a time. The other two suites build their scene with anchorScene, which holds a
// camera, two walls and a piece, and take their cases from tables. One suite checks the piece's
// position after the first frame, the other its scale before and after a delay.
const char* kOrbit = R"({"objects": [
  {"name": "Target", "position": [0, 0, 0]},
  {"name": "Cam", "position": [0, 5, -10]},
  {"name": "Orbit", "components": [{"type": "OrbitcameraRotation", "cameraObj": "/Cam", "target": "/Target"}]}]})";

// Three phases share one scene: a drag without a press, a drag while pressed and a drag after the
// release. The first and last would catch an orbit that follows mouse motion alone.
TEST(OrbitcameraRotation, TurnsAboutTheTargetOnlyWhileThePointerIsHeld) {
  RobotWorld w;
  w.scene(kOrbit);
  auto& input = *w.world().system<engine::InputSystem>();
  engine::Object& cam = w.object("/Cam");
  // The mouse moves 10 pixels a frame: "Mouse X" 1 a frame, 3 degrees at speed 3.
  const auto drag = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      input.mouseMotion({640, 360}, {10, 0});
      w.frames(1);
    }
  };
  drag(10);
  EXPECT_NEAR(cam.transform().position().x, 0, 1e-4) << "no pointer held: no orbit";

  input.pointerPress(0, {640, 360});
  drag(30);  // a quarter turn
  const glm::vec3 p = cam.transform().position();
  EXPECT_NEAR(glm::length(glm::vec2(p.x, p.z)), 10, 1e-3) << "keeps its distance";
  EXPECT_NEAR(p.y, 5, 1e-4) << "about the world up axis";
  // 30 frames at 3 degrees make 90, which brings the camera from z -10 to x 10 or -10; the sign is
  // left open. The 0.05 forgives one frame more or less, as 10 × cos 3° is 9.986, but not two, as
  // 10 × cos 6° is 9.945.
  EXPECT_NEAR(std::abs(p.x), 10, 0.05f);

  input.pointerRelease(0, {640, 360});
  // A frame runs between the release and the sample, so movement from the last held drag isn't
  // counted as movement after letting go.
  w.frames(1);
  const glm::vec3 let = cam.transform().position();
  drag(10);
  EXPECT_NEAR(glm::distance(cam.transform().position(), let), 0, 1e-4) << "let go: it stays";
}

// A camera of half-height 5 on the 1280 × 720 headless screen: half-width 5 × 16 / 9.
constexpr float kH = 5;
constexpr float kW = kH * 1280.0f / 720.0f;

struct Anchor {
  const char* edge;
  int screenEdge;
  float x, y;  // expected, for an object at (1, 2) with offsets x 0.5, y 0.25
};

void PrintTo(const Anchor& a, std::ostream* os) { *os << a.edge; }

class EdgeAnchoring : public testing::TestWithParam<Anchor> {};

// The walls' y of 4 and -2 make the gap of 6 that the stretching table counts on.
std::string anchorScene(int edge, int mode, int expansion, bool shadow) {
  return R"({"objects": [
    {"name": "Cam", "components": [{"type": "Camera", "projection": 1, "orthographicSize": 5}]},
    {"name": "Top", "position": [0, 4, 0]}, {"name": "Bottom", "position": [0, -2, 0]},
    {"name": "Piece", "position": [1, 2, 7], "scale": [2, 3, 4], "components": [
      {"type": "CameraSideScriptAndExpansion", "mycam": "/Cam", "walltoporright": "/Top",
       "wallbottomorleft": "/Bottom", "xOffset": 0.5, "yOffset": 0.25, "screenEdge": )" +
         std::to_string(edge) + R"(, "Mode": )" + std::to_string(mode) + R"(, "myExpansion": )" +
         std::to_string(expansion) + R"(, "isShadow": )" + (shadow ? "true" : "false") + "}]}]}";
}

TEST_P(EdgeAnchoring, PlacesThePieceOnItsEdgeOnTheFirstFrame) {
  const Anchor a = GetParam();
  RobotWorld w;
  w.scene(anchorScene(a.screenEdge, 0, 0, false));
  w.frames(1);
  const glm::vec3 p = w.object("/Piece").transform().position();
  EXPECT_NEAR(p.x, a.x, 1e-4);
  EXPECT_NEAR(p.y, a.y, 1e-4);
  EXPECT_FLOAT_EQ(p.z, 7) << "z unchanged";
}

// kW is about 8.889, so LEFT expects x at 0.5 - 8.889 = -8.389 and keeps the piece's own y of 2.
// The corners replace both coordinates.
INSTANTIATE_TEST_SUITE_P(Table, EdgeAnchoring,
                         testing::Values(Anchor{"LEFT", 0, 0.5f - kW, 2}, Anchor{"RIGHT", 1, kW + 0.5f, 2},
                                         Anchor{"TOP", 2, 1, kH + 0.25f},
                                         // BOTTOM alone adds the x offset to the own x.
                                         Anchor{"BOTTOM", 3, 1.5f, 0.25f - kH},
                                         Anchor{"TOPLEFT", 4, 0.5f - kW, kH + 0.25f},
                                         Anchor{"TOPRIGHT", 5, kW + 0.5f, kH + 0.25f},
                                         Anchor{"BOTTOMLEFT", 6, 0.5f - kW, 0.25f - kH},
                                         Anchor{"BOTTOMRIGHT", 7, kW + 0.5f, 0.25f - kH}),
                         [](const testing::TestParamInfo<Anchor>& p) { return std::string(p.param.edge); });

struct Stretch {
  const char* name;
  int mode, expansion;
  bool shadow;
  glm::vec3 scale;  // after the expand call; the walls stand 6 apart
  bool moved;
};

void PrintTo(const Stretch& s, std::ostream* os) { *os << s.name; }

class EdgeStretching : public testing::TestWithParam<Stretch> {};

// Frames last 1/60 s, so the two looks at the scale fall at 0.05 s and 0.15 s, either side of the
// 0.1 s delay.
TEST_P(EdgeStretching, StretchesBetweenTheWallsATenthOfASecondLater) {
  const Stretch s = GetParam();
  RobotWorld w;
  w.scene(anchorScene(0, s.mode, s.expansion, s.shadow));
  w.frames(3);
  engine::Object& piece = w.object("/Piece");
  EXPECT_EQ(piece.transform().localScale(), glm::vec3(2, 3, 4)) << "not yet";
  w.frames(6);
  const glm::vec3 got = piece.transform().localScale();
  EXPECT_NEAR(got.x, s.scale.x, 1e-4);
  EXPECT_NEAR(got.y, s.scale.y, 1e-4);
  EXPECT_NEAR(got.z, s.scale.z, 1e-4);
  // A piece placed on edge 0 goes to x -8.389, so a changed x is enough to show that it moved.
  EXPECT_EQ(piece.transform().position().x != 1, s.moved);
}

// Horizontal cases change x and vertical ones y: 6.85 is the gap of 6 plus 0.85, 7.5 is 6 plus
// 1.5, and the plain vertical piece gets the bare 6.
INSTANTIATE_TEST_SUITE_P(
    Table, EdgeStretching,
    testing::Values(Stretch{"HorizontalPiece", 0, 1, false, {6.85f, 3, 4}, true},
                    Stretch{"HorizontalShadow", 0, 1, true, {7.5f, 3, 4}, true},
                    Stretch{"VerticalPieceNoOverlap", 0, 2, false, {2, 6, 4}, true},
                    Stretch{"VerticalShadow", 0, 2, true, {2, 7.5f, 4}, true},
                    Stretch{"NoneKeepsItsScale", 0, 0, false, {2, 3, 4}, true},
                    // EXPAND and SETPOSITION leave the piece where it is but still stretch it.
                    Stretch{"ExpandOnly", 1, 1, false, {6.85f, 3, 4}, false},
                    Stretch{"SetPositionMode", 2, 2, false, {2, 6, 4}, false}),
    [](const testing::TestParamInfo<Stretch>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace ironshift::test
