// Meshes, cameras, bounds and culling: the maths every frame rests on.
#include <ostream>
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "core/world.h"
#include "model/install.h"
#include "model/renderer.h"
#include "render/bounds.h"
#include "render/camera.h"
#include "render/install.h"
#include "render/model_renderables.h"
#include "render/primitive_mesh.h"
#include "render/render_settings.h"
#include "scene/object.h"

namespace engine {
namespace {

// Compares meshes, camera matrices, boxes, the frustum and fog with values worked out by hand,
// without drawing anything. Mesh tests walk the vertices and indices that buildPrimitive returns.
// Camera tests send world points through view and projection and judge where they land in clip
// space. The bounds and fog tests are mainly tables of inputs and wanted results, and tests that
// need components make a World and install what they use before adding them.
struct ShapeCase {
  MeshShape shape;
  const char* name;
  glm::vec3 min, max;
  bool closed;  // a closed convex solid: every face points away from the centre
  MeshDetail detail = MeshDetail::Fine;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ShapeCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class PrimitiveMeshTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(PrimitiveMeshTest, FacesPointOutAndFillTheDocumentedBox) {
  const ShapeCase& c = GetParam();
  const MeshData m = buildPrimitive(c.shape, c.detail);
  ASSERT_FALSE(m.indices.empty());
  ASSERT_EQ(m.indices.size() % 3, 0u);
  // A failed ASSERT leaves the test, so the lookups through these indices further down stay in
  // range.
  for (auto i : m.indices) ASSERT_LT(i, m.vertices.size());
  for (const auto& v : m.vertices) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(m.bounds.min[k], c.min[k], 1e-4f) << "axis " << k;
    EXPECT_NEAR(m.bounds.max[k], c.max[k], 1e-4f) << "axis " << k;
  }
  const glm::vec3 centre = m.bounds.centre();
  for (size_t t = 0; t < m.indices.size(); t += 3) {
    const glm::vec3 a = m.vertices[m.indices[t]].position;
    const glm::vec3 b = m.vertices[m.indices[t + 1]].position;
    const glm::vec3 d = m.vertices[m.indices[t + 2]].position;
    // The length of the cross product is twice the triangle's area, so zero means a collapsed
    // triangle. Its direction follows the order of the corners, which is what the winding check
    // needs.
    const glm::vec3 n = glm::cross(b - a, d - a);
    ASSERT_GT(glm::length(n), 0.0f) << "degenerate triangle " << t / 3;
    // In a convex solid the way from the centre to the middle of a face points outwards. That
    // fails for a flat sheet, where it lies in the plane, and for the tyre, whose inner wall faces
    // the axis, so those are checked against the stored normal.
    const glm::vec3 out = c.closed ? (a + b + d) / 3.0f - centre : m.vertices[m.indices[t]].normal;
    ASSERT_GT(glm::dot(n, out), 0.0f) << c.name << " triangle " << t / 3 << " winds inwards";
  }
}

// Cylinder and capsule are 2 high, the plane is 10 × 10 and flat in Y, the quad is flat in Z, and
// the others fill a unit cube. Coarse rows repeat the box of their fine ones, so a change of
// detail must not change the size. Names have to be unique because they become test names.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PrimitiveMeshTest,
    ::testing::Values(ShapeCase{MeshShape::Box, "box", glm::vec3(-0.5f), glm::vec3(0.5f), true},
                      ShapeCase{MeshShape::Sphere, "sphere", glm::vec3(-0.5f), glm::vec3(0.5f), true},
                      ShapeCase{MeshShape::Cylinder, "cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
                      ShapeCase{MeshShape::Capsule, "capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
                      ShapeCase{MeshShape::Cone, "cone", glm::vec3(-0.5f), glm::vec3(0.5f), true},
                      ShapeCase{MeshShape::Quad, "quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, false},
                      ShapeCase{MeshShape::Plane, "plane", {-5, 0, -5}, {5, 0, 5}, false},
                      ShapeCase{MeshShape::Sphere, "coarse_sphere", glm::vec3(-0.5f), glm::vec3(0.5f), true, MeshDetail::Coarse},
                      ShapeCase{MeshShape::Cylinder, "coarse_cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true,
                                MeshDetail::Coarse},
                      ShapeCase{MeshShape::Capsule, "coarse_capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true,
                                MeshDetail::Coarse},
                      ShapeCase{MeshShape::Cone, "coarse_cone", glm::vec3(-0.5f), glm::vec3(0.5f), true, MeshDetail::Coarse},
                      ShapeCase{MeshShape::RoundedBox, "rounded_box", glm::vec3(-0.5f), glm::vec3(0.5f), true},
                      ShapeCase{MeshShape::RoundedBox, "coarse_rounded_box", glm::vec3(-0.5f), glm::vec3(0.5f), true,
                                MeshDetail::Coarse},
                      ShapeCase{MeshShape::Wedge, "wedge", glm::vec3(-0.5f), glm::vec3(0.5f), true},
                      ShapeCase{MeshShape::TaperedBox, "tapered_box", glm::vec3(-0.5f), glm::vec3(0.5f), true},
                      ShapeCase{MeshShape::TaperedCylinder, "tapered_cylinder", glm::vec3(-0.5f), glm::vec3(0.5f), true},
                      ShapeCase{MeshShape::TaperedCylinder, "coarse_tapered_cylinder", glm::vec3(-0.5f), glm::vec3(0.5f),
                                true, MeshDetail::Coarse},
                      ShapeCase{MeshShape::Tyre, "tyre", glm::vec3(-0.5f), glm::vec3(0.5f), false},
                      ShapeCase{MeshShape::Tyre, "coarse_tyre", glm::vec3(-0.5f), glm::vec3(0.5f), false, MeshDetail::Coarse},
                      ShapeCase{MeshShape::Dome, "dome", glm::vec3(-0.5f), glm::vec3(0.5f), true},
                      ShapeCase{MeshShape::Dome, "coarse_dome", glm::vec3(-0.5f), glm::vec3(0.5f), true, MeshDetail::Coarse}),
    [](const ::testing::TestParamInfo<ShapeCase>& p) { return std::string(p.param.name); });

TEST(PrimitiveMeshTest, OutlinesKeepTheirProfiles) {
  // Where each outline's surface is at a few heights: the things a model relies on.
  auto widest = [](const MeshData& m, float y) {  // largest |x| of the vertices at height y
    // Stays -1 when no vertex lies at that height, so a missing ring fails the comparison.
    float w = -1;
    for (const auto& v : m.vertices)
      if (std::abs(v.position.y - y) < 1e-4f) w = std::max(w, std::abs(v.position.x));
    return w;
  };
  EXPECT_NEAR(widest(buildPrimitive(MeshShape::TaperedBox), 0.5f), 0.3f, 1e-4f);
  EXPECT_NEAR(widest(buildPrimitive(MeshShape::TaperedCylinder), 0.5f), 0.3f, 1e-4f);
  // The wedge's top at +Z is a fifth of its height.
  float frontTop = -1;
  // The height runs from -0.5 to 0.5, so a fifth of it is 0.2 and the top edge lies at -0.5 + 0.2
  // = -0.3.
  for (const auto& v : buildPrimitive(MeshShape::Wedge).vertices)
    if (v.position.z > 0.49f) frontTop = std::max(frontTop, v.position.y);
  EXPECT_NEAR(frontTop, -0.3f, 1e-4f);
  // The tyre leaves its hole open: nothing nearer the axis than its inner radius.
  for (MeshDetail d : {MeshDetail::Fine, MeshDetail::Coarse})
    for (const auto& v : buildPrimitive(MeshShape::Tyre, d).vertices)
      ASSERT_GE(glm::length(glm::vec2(v.position.x, v.position.z)), 0.18f - 1e-4f);
}

TEST(PrimitiveMeshTest, AnOutlineIsDrawnInsideItsShapesBox) {
  struct Case {
    Shape shape;
    Outline outline;
    MeshShape mesh;
  };
  // A set outline decides the mesh, and Plain leaves it to the shape. The first row also shows
  // that rounding does not touch a cylinder.
  const Case cases[] = {
      {Shape::Cylinder, Outline::Plain, MeshShape::Cylinder}, {Shape::Box, Outline::Wedge, MeshShape::Wedge},
      {Shape::Cylinder, Outline::Tyre, MeshShape::Tyre},      {Shape::Capsule, Outline::TaperedCylinder, MeshShape::TaperedCylinder},
      {Shape::Sphere, Outline::Dome, MeshShape::Dome},        {Shape::Box, Outline::TaperedBox, MeshShape::TaperedBox},
  };
  World world{WorldOptions{}};
  installModel(world);
  Renderer& r = world.createObject("Part").addComponent<Renderer>();
  r.size = {0.8f, 0.3f, 0.8f};
  r.centre = {0, 1, 0.5f};
  for (const Case& c : cases) {
    SCOPED_TRACE(outlineName(c.outline));
    r.shape = c.shape;
    r.outline = c.outline;
    r.rounded = true;  // rounds boxes only; an outline wins over it
    ASSERT_EQ(meshOf(r), c.mesh);
    // The matrix must allow for the mesh's own height: a size of 0.3 needs a Y scale of 0.15 for
    // the cylinder, which is 2 high, and 0.3 for the tyre, which is 1 high. Both must end at y
    // 0.85 to 1.15.
    const Aabb drawn = primitiveBounds(c.mesh).transformed(shapeMatrix(r));
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(drawn.min[k], r.boundsMin()[k], 1e-5f);
      EXPECT_NEAR(drawn.max[k], r.boundsMax()[k], 1e-5f);
    }
  }
}

TEST(PrimitiveMeshTest, QuadFacesACameraLookingAlongZ) {
  const MeshData m = buildPrimitive(MeshShape::Quad);
  // The camera looks along +Z, so the side turned towards it has its normal along -Z.
  for (const auto& v : m.vertices) EXPECT_EQ(v.normal, glm::vec3(0, 0, -1));
}

struct CameraFixture : ::testing::Test {
  World world{WorldOptions{}};
  Camera* cam = nullptr;
  void SetUp() override {
    installRender(world);
    Object& o = world.createObject("Cam");
    cam = &o.addComponent<Camera>();
  }
  // Clip-space position of a world point seen by the camera.
  glm::vec4 clip(const glm::vec3& p, float aspect = 16.0f / 9.0f) const {
    // The result is not yet divided by w. Callers divide to get the place on screen, or read w
    // itself, which is positive in front of a perspective camera and negative behind it.
    return cam->projectionMatrix(aspect) * cam->viewMatrix() * glm::vec4(p, 1.0f);
  }
};

TEST_F(CameraFixture, PerspectiveSeesForwardWithRightOnTheRightAndUpOnTop) {
  cam->transform().setPosition({0, 0, -10});
  const glm::vec4 centre = clip({0, 0, 0});
  EXPECT_GT(centre.w, 0.0f);
  EXPECT_NEAR(centre.x / centre.w, 0.0f, 1e-5f);
  EXPECT_NEAR(centre.y / centre.w, 0.0f, 1e-5f);
  EXPECT_GT(clip({1, 0, 0}).x, 0.0f);   // +X is right on screen
  EXPECT_GT(clip({0, 1, 0}).y, 0.0f);   // +Y is up on screen
  EXPECT_LT(clip({0, 0, -20}).w, 0.0f);  // behind the camera
  // Depth grows with distance and stays inside the clip range between the planes.
  const glm::vec4 nearer = clip({0, 0, -5}), farther = clip({0, 0, 50});
  EXPECT_LT(nearer.z / nearer.w, farther.z / farther.w);
  EXPECT_LE(std::abs(farther.z / farther.w), 1.0f);
}

TEST_F(CameraFixture, TurnedCameraLooksWhereItsForwardPoints) {
  cam->transform().lookAt({10, 0, 0});  // from the origin, facing +X
  const glm::vec4 ahead = clip({10, 0, 0});
  EXPECT_GT(ahead.w, 0.0f);
  EXPECT_NEAR(ahead.x / ahead.w, 0.0f, 1e-4f);
  // Facing +X in a left-handed world, -Z is on the right.
  EXPECT_GT(clip({10, 0, -1}).x, 0.0f);
}

TEST_F(CameraFixture, OrthographicSizeIsHalfTheViewHeight) {
  cam->projection = Projection::Orthographic;
  cam->orthographicSize = 4;
  cam->transform().setPosition({0, 0, -10});
  // Points on the edge of the view land at 1: y 4 against a half height of 4, x 8 against 4 ×
  // aspect 2. The third point is 110 away instead of 10 and must land just as high.
  const glm::vec4 top = clip({0, 4, 0}, 2.0f), side = clip({8, 0, 0}, 2.0f), far = clip({0, 4, 100}, 2.0f);
  EXPECT_NEAR(top.y / top.w, 1.0f, 1e-5f);
  EXPECT_NEAR(side.x / side.w, 1.0f, 1e-5f);  // aspect 2: half width 8
  EXPECT_NEAR(far.y / far.w, 1.0f, 1e-5f);     // no perspective shrink
}

TEST_F(CameraFixture, BadClipPlanesStillGiveAFiniteProjection) {
  // With the aspect of 0 passed below, these values break the usual formula: a zero angle and a
  // zero aspect each lead to a division by zero, and the far plane lies behind the near one. One
  // infinite or NaN entry could spoil the points put through the matrix.
  cam->nearClip = 0;
  cam->farClip = -5;
  cam->fieldOfView = 0;
  const glm::mat4 p = cam->projectionMatrix(0);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_TRUE(std::isfinite(p[i][j]));
}

TEST_F(CameraFixture, ViewportRectBecomesPixelsClampedToTheScreen) {
  struct Case {
    glm::vec4 rect;
    glm::ivec4 want;
  };
  // The edges are clamped, not the width alone. In the third row x runs from 0.9 to 1.4 and is cut
  // at 1, leaving 0.1 × 1280 = 128 pixels, and y from -0.5 to 0.5 becomes 0 to 360.
  const Case cases[] = {
      {{0, 0, 1, 1}, {0, 0, 1280, 720}},
      {{0.75f, 0.7f, 0.25f, 0.3f}, {960, 504, 320, 216}},  // a HUD corner
      {{0.9f, -0.5f, 0.5f, 1.0f}, {1152, 0, 128, 360}},    // spills off two edges
      {{0.2f, 0.2f, -1, 0.5f}, {256, 144, 0, 360}},        // negative width: nothing
  };
  for (const Case& c : cases) {
    cam->viewportRect = c.rect;
    EXPECT_EQ(cam->pixelViewport(1280, 720), c.want) << c.rect.x << "," << c.rect.y;
  }
}

TEST(BoundsTest, TransformedBoxStaysTightUnderRotationAndScale) {
  const Aabb unit{glm::vec3(-0.5f), glm::vec3(0.5f)};
  glm::mat4 m = glm::translate(glm::mat4(1.0f), {10, 0, 0});
  // Each step multiplies on the right, so a point is scaled first, then turned, then moved.
  // Scaling after the turn would stretch the box along the world's X and give other extents.
  m = glm::rotate(m, glm::radians(45.0f), {0, 1, 0});
  m = glm::scale(m, {2, 1, 1});
  const Aabb b = unit.transformed(m);
  // A 2×1 box turned 45° about Y spans (2 + 1)/√2 on X and Z.
  const float half = 1.5f / std::sqrt(2.0f);
  EXPECT_NEAR(b.min.x, 10 - half, 1e-4f);
  EXPECT_NEAR(b.max.x, 10 + half, 1e-4f);
  EXPECT_NEAR(b.max.z, half, 1e-4f);
  EXPECT_NEAR(b.max.y, 0.5f, 1e-4f);
}

TEST(BoundsTest, FrustumKeepsWhatTouchesTheViewAndDropsWhatDoesNot) {
  const glm::mat4 vp = glm::perspectiveLH_NO(glm::radians(60.0f), 1.0f, 0.3f, 100.0f);  // at origin, facing +Z
  const Frustum f(vp);
  struct Case {
    glm::vec3 centre;
    bool seen;
  };
  // The boxes are 1 unit wide. The one at 6.2 starts at 5.7, just inside the edge, so testing its
  // centre alone would drop it. The one at z 150 begins at 149.5, well past the far plane at 100.
  const Case cases[] = {
      {{0, 0, 10}, true},    // straight ahead
      {{0, 0, -10}, false},  // behind
      {{0, 0, 150}, false},  // past the far plane
      {{30, 0, 10}, false},  // far off to the side
      {{6.2f, 0, 10}, true}, // straddles the right edge (tan 30° × 10 ≈ 5.77)
  };
  for (const Case& c : cases)
    EXPECT_EQ(f.intersects(Aabb{c.centre - 0.5f, c.centre + 0.5f}), c.seen) << c.centre.x << " " << c.centre.z;
  // With radius 1 this sphere reaches z 0.5, past the near plane at 0.3, although its centre is
  // behind the camera. The one at z -5 reaches only -4.
  EXPECT_TRUE(f.intersects(glm::vec3(0, 0, -0.5f), 1.0f));
  EXPECT_FALSE(f.intersects(glm::vec3(0, 0, -5), 1.0f));
}

TEST(FogTest, FactorFollowsEachMode) {
  struct Case {
    FogMode mode;
    float density, start, end, distance, want;
  };
  // Linear fog is (end - distance) / (end - start), held between 0 and 1: (110 - 60) / 100 = 0.5.
  // Equal start and end would divide by zero there, so that case needs its own rule. The squared
  // mode squares density × distance: at 10 both exponential modes give exp(-1), and at 20 the
  // square of 2 gives exp(-4).
  const Case cases[] = {
      {FogMode::Linear, 0, 10, 110, 5, 1.0f},    // before the start
      {FogMode::Linear, 0, 10, 110, 60, 0.5f},   // half way
      {FogMode::Linear, 0, 10, 110, 500, 0.0f},  // past the end
      {FogMode::Linear, 0, 50, 50, 49, 1.0f},    // no span: a wall at the end
      {FogMode::Linear, 0, 50, 50, 50, 0.0f},
      {FogMode::Exponential, 0.1f, 0, 0, 10, std::exp(-1.0f)},
      {FogMode::ExponentialSquared, 0.1f, 0, 0, 10, std::exp(-1.0f)},
      {FogMode::ExponentialSquared, 0.1f, 0, 0, 20, std::exp(-4.0f)},
  };
  for (const Case& c : cases) {
    RenderLook look;
    look.fog = true;
    look.fogMode = c.mode;
    look.fogDensity = c.density;
    look.fogStart = c.start;
    look.fogEnd = c.end;
    EXPECT_NEAR(fogFactor(look, c.distance), c.want, 1e-5f) << static_cast<int>(c.mode) << " at " << c.distance;
  }
  // A default look has fog off, so the factor is 1 even at a million units.
  RenderLook off;
  EXPECT_EQ(fogFactor(off, 1e6f), 1.0f);
}

TEST(FogTest, SceneSettingsGiveTheLookAndTheFirstEnabledOneWins) {
  World world{WorldOptions{}};
  installRender(world);
  EXPECT_FALSE(currentLook(world).fog);  // defaults without settings
  auto& a = world.createObject("A").addComponent<RenderSettings>();
  a.fog = true;
  a.fogEnd = 10;
  a.setEnabled(false);
  auto& b = world.createObject("B").addComponent<RenderSettings>();
  b.fog = true;
  b.fogEnd = 77;
  // The disabled A is passed over here. Enabled again it wins over B, because it was created
  // first.
  EXPECT_EQ(currentLook(world).fogEnd, 77);
  a.setEnabled(true);
  EXPECT_EQ(currentLook(world).fogEnd, 10);
}

}  // namespace
}  // namespace engine
