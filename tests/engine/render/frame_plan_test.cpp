// Planning a whole frame from a scene: which cameras draw in what order, what the model
// concern's renderers become, and the shadow map's fit.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "core/world.h"
#include "model/install.h"
#include "model/material.h"
#include "model/renderer.h"
#include "render/camera.h"
#include "render/frame_plan.h"
#include "render/install.h"
#include "render/light.h"
#include "render/model_renderables.h"
#include "render/particle_emitter.h"
#include "render/render_system.h"
#include "scene/object.h"
#include "scene/scene_manager.h"

namespace engine {
namespace {

// Builds small scenes in a World and reads the FramePlan that RenderSystem makes from them:
// passes, renderables, effects, shadow and look. The helpers add an object with a camera or a
// renderer; tests then change the scene and may ask for a plan again, which must reflect the scene
// as it is at that call. plan() is held by reference, and each test finishes with one plan before
// it asks for the next. Where a single renderer is the subject, gatherRenderer is called directly
// instead.
struct FramePlanTest : ::testing::Test {
  World world{WorldOptions{}};
  std::shared_ptr<Material> red = std::make_shared<Material>();
  std::shared_ptr<Material> glass = std::make_shared<Material>();

  void SetUp() override {
    installModel(world);
    installRender(world);
    glass->transparent = true;
  }
  RenderSystem& render() { return *world.system<RenderSystem>(); }
  // An unturned camera looks along +Z, so the default place has the origin ten units ahead.
  Camera& camera(const char* name, float depth, glm::vec3 at = {0, 0, -10}) {
    Object& o = world.createObject(name);
    o.transform().setPosition(at);
    auto& c = o.addComponent<Camera>();
    c.depth = depth;
    return c;
  }
  Renderer& part(const char* name, glm::vec3 at, std::vector<std::shared_ptr<Material>> mats, Object* parent = nullptr) {
    Object& o = world.createObject(name, parent);
    o.transform().setPosition(at);
    auto& r = o.addComponent<Renderer>();
    r.setMaterials(std::move(mats));
    return r;
  }
};

TEST_F(FramePlanTest, EnabledCamerasOnActiveObjectsDrawInDepthOrder) {
  Camera& high = camera("High", 5);
  Camera& low = camera("Low", -1);
  Camera& off = camera("Off", 0);
  Camera& hidden = camera("Hidden", 1);
  // One camera is off by its component, the other by its object. Their depths, 0 and 1, lie
  // between the other two, so either one leaking in would also take index 1.
  off.setEnabled(false);
  hidden.object().setActive(false);
  const FramePlan& plan = render().plan();
  ASSERT_EQ(plan.passes.size(), 2u);
  EXPECT_EQ(plan.passes[0].camera, &low);
  EXPECT_EQ(plan.passes[1].camera, &high);
  // Switching forms switches cameras by object activation.
  high.object().setActive(false);
  hidden.object().setActive(true);
  const FramePlan& next = render().plan();
  ASSERT_EQ(next.passes.size(), 2u);
  EXPECT_EQ(next.passes[1].camera, &hidden);
}

TEST_F(FramePlanTest, RenderersBecomeRenderablesOnlyWhileTheyShow) {
  camera("Main", 0);
  Renderer& a = part("A", {0, 0, 0}, {red});
  Renderer& b = part("B", {1, 0, 0}, {red});
  part("NoMaterial", {2, 0, 0}, {});
  Object& group = world.createObject("Group");
  part("Child", {0, 1, 0}, {red}, &group);
  EXPECT_EQ(render().plan().renderables.size(), 3u);
  b.setEnabled(false);
  // Switching the parent off hides Child as well. With B disabled only A is left, and its place is
  // read from column 3 of the matrix, where glm keeps the translation.
  group.setActive(false);
  const FramePlan& plan = render().plan();
  ASSERT_EQ(plan.renderables.size(), 1u);
  EXPECT_EQ(plan.renderables[0].material, red.get());
  EXPECT_EQ(glm::vec3(plan.renderables[0].world[3]), a.transform().position());
}

TEST_F(FramePlanTest, OfSeveralMaterialsTheLastSolidShowsWithOverlaysAfterIt) {
  auto blue = std::make_shared<Material>();
  Renderer& r = part("Body", {0, 0, 0}, {red, blue, glass});
  std::vector<Renderable> out;
  gatherRenderer(r, out);
  // Red is replaced by the later solid blue and left out, while glass is transparent and goes on
  // top, so three materials give two renderables.
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].material, blue.get());
  EXPECT_EQ(out[1].material, glass.get());
  // Swapping an entry at run time is what the next frame draws.
  r.setMaterial(1, red);
  out.clear();
  gatherRenderer(r, out);
  EXPECT_EQ(out[0].material, red.get());
}

TEST_F(FramePlanTest, ShapesFillTheirSizeAroundTheirCentre) {
  struct Case {
    Shape shape;
    glm::vec3 size, centre;
  };
  // The box is position + centre, half the size either way: the first case gives x 9 to 11, y 0 to
  // 3 and z -2 to 2. The cylinder and capsule meshes are themselves 2 units high, so a height of 4
  // needs a Y scale of 2, not 4.
  const Case cases[] = {{Shape::Box, {2, 3, 4}, {0, 1.5f, 0}},
                        {Shape::Sphere, {1, 1, 1}, {0, 0, 0}},
                        {Shape::Cylinder, {1, 4, 1}, {0, 2, 0}},
                        {Shape::Capsule, {0.5f, 2, 0.5f}, {1, 0, 0}},
                        {Shape::Cone, {2, 2, 2}, {0, 0, 3}}};
  for (const Case& c : cases) {
    Renderer& r = part("P", {10, 0, 0}, {red});
    r.shape = c.shape;
    r.size = c.size;
    r.centre = c.centre;
    std::vector<Renderable> out;
    gatherRenderer(r, out);
    ASSERT_EQ(out.size(), 1u);
    const glm::vec3 lo = glm::vec3(10, 0, 0) + c.centre - c.size * 0.5f;
    const glm::vec3 hi = glm::vec3(10, 0, 0) + c.centre + c.size * 0.5f;
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(out[0].bounds.min[k], lo[k], 1e-4f) << shapeName(c.shape) << " axis " << k;
      EXPECT_NEAR(out[0].bounds.max[k], hi[k], 1e-4f) << shapeName(c.shape) << " axis " << k;
    }
    world.destroy(r.object());
    world.frame(0);
  }
}

TEST_F(FramePlanTest, EachCameraCullsAndSortsItsOwnView) {
  Camera& front = camera("Front", 0, {0, 0, -10});
  Camera& back = camera("Back", 1, {0, 0, 30});
  // Without this turn the camera would look along +Z, away from the parts.
  back.transform().lookAt({0, 0, 0});
  part("NearFront", {0, 0, -5}, {red});
  part("G1", {0, 0, 0}, {glass});
  part("G2", {0, 0, 10}, {glass});
  const FramePlan& plan = render().plan();
  ASSERT_EQ(plan.passes.size(), 2u);
  // Both see both glasses, each far to near from its own side.
  EXPECT_EQ(plan.passes[0].camera, &front);
  ASSERT_EQ(plan.passes[0].list.transparent.size(), 2u);
  ASSERT_EQ(plan.passes[1].list.transparent.size(), 2u);
  // The index refers to the matrices of its own pass, so each list must be read with its own. From
  // z -10 the glass at z 10 is farther, 20 against 10; from z 30 it is the one at z 0, 30 against
  // 20.
  const glm::mat4& frontFirst = plan.passes[0].list.matrices[plan.passes[0].list.transparent[0].object.first];
  const glm::mat4& backFirst = plan.passes[1].list.matrices[plan.passes[1].list.transparent[0].object.first];
  EXPECT_FLOAT_EQ(frontFirst[3].z, 10.0f);
  EXPECT_FLOAT_EQ(backFirst[3].z, 0.0f);
  EXPECT_EQ(plan.passes[0].list.opaque.size(), 1u);
  EXPECT_EQ(plan.passes[1].list.opaque.size(), 1u);
}

TEST_F(FramePlanTest, ShadowMapCoversTheViewOutToTheShadowDistance) {
  Camera& cam = camera("Main", 0, {3, 2, -10});
  cam.transform().lookAt({0, 0, 20});
  Object& sun = world.createObject("Sun");
  sun.transform().setEulerAngles({50, -30, 0});
  sun.addComponent<Light>();
  part("Ground", {0, 0, 0}, {red});
  const FramePlan& plan = render().plan();
  ASSERT_TRUE(plan.shadow.enabled);
  EXPECT_EQ(plan.shadow.casters.opaque.size(), 1u);
  // Points the camera sees within the distance land inside the light's clip box.
  const glm::mat4 invVp = glm::inverse(plan.passes[0].view.projection * plan.passes[0].view.view);
  const float distance = plan.look.shadowDistance;
  // Nine rays pass through the corners, edge middles and centre of the view. Each aims at a point
  // on the far plane, found by undoing the projection and dividing by w.
  for (float x : {-1.0f, 0.0f, 1.0f})
    for (float y : {-1.0f, 0.0f, 1.0f}) {
      glm::vec4 farPt = invVp * glm::vec4(x, y, 1, 1);
      const glm::vec3 dir = glm::normalize(glm::vec3(farPt) / farPt.w - cam.transform().position());
      // The along-view depth is distance × cos; stay just inside it.
      const glm::vec3 p = cam.transform().position() + dir * (0.8f * distance);
      // Depth counts as much as x and y: a point outside the clip box on any axis has no place in
      // the shadow map.
      const glm::vec4 c = plan.shadow.lightViewProjection * glm::vec4(p, 1.0f);
      for (int k = 0; k < 3; ++k) EXPECT_LE(std::abs(c[k] / c.w), 1.0f) << x << "," << y << " axis " << k;
    }
  sun.getComponent<Light>()->shadows = false;
  EXPECT_FALSE(render().plan().shadow.enabled);
}

TEST_F(FramePlanTest, ScenesFromDataDrawWithTheirCameraAndLight) {
  // Components are named by type, with their fields as the other keys. The light's colour times
  // its intensity of 2 gives (2, 1, 1), without alpha, and fogMode 2 becomes ExponentialSquared.
  world.scenes().loadFromText("test", R"({"objects": [
    {"name": "Cam", "position": [0, 1, -5], "components": [
      {"type": "Camera", "fieldOfView": 50, "clearColor": [0, 0, 0, 1], "depth": 2}]},
    {"name": "Sun", "rotation": [50, 30, 0], "components": [
      {"type": "Light", "color": [1, 0.5, 0.5, 1], "intensity": 2, "shadows": false}]},
    {"name": "Fog", "components": [{"type": "RenderSettings", "fog": true, "fogMode": 2, "fogDensity": 0.05}]}
  ]})");
  const FramePlan& plan = render().plan();
  ASSERT_EQ(plan.passes.size(), 1u);
  EXPECT_FLOAT_EQ(plan.passes[0].camera->fieldOfView, 50.0f);
  EXPECT_EQ(plan.sun.color, glm::vec3(2, 1, 1));
  EXPECT_FALSE(plan.shadow.enabled);
  EXPECT_TRUE(plan.look.fog);
  EXPECT_EQ(plan.look.fogMode, FogMode::ExponentialSquared);
}

// The quality level's particle budget caps what a view draws; over it, each effect keeps its
// share, and a thinned one is drawn from its whole life, not only its oldest particles.
TEST_F(FramePlanTest, TheParticleBudgetCapsEachViewAndSharesItAmongEffects) {
  struct Case {
    const char* what;
    std::size_t budget;
    std::vector<int> live;
    std::vector<std::size_t> drawn;
  };
  // A share is budget × own count / total count: 100 × 300 / 400 = 75, and 100 × 10 / 1000 = 1.
  // With a budget of 0 the plan holds no effect mesh at all, rather than an empty one.
  const Case cases[] = {
      {"under the budget: all", 500, {300, 100}, {300, 100}},
      {"over it: shares by size", 100, {300, 100}, {75, 25}},
      {"a tiny effect keeps one", 100, {990, 10}, {99, 1}},
      {"no budget: none", 0, {50}, {}},
  };
  camera("Main", 0);
  for (const Case& c : cases) {
    std::vector<Object*> made;
    for (int n : c.live) {
      Object& o = world.createObject("Fx");
      o.setActive(false);
      auto& e = o.addComponent<ParticleEmitter>();
      e.playOnWake = false;
      // Holds the count at exactly n, since 62 frames at n per second would give about 1.03 × n.
      // The life of 2 s outlasts the run, so none has died.
      e.maxParticles = n;
      e.rate = static_cast<float>(n);  // one second of steady emission: every age from 0 to 1 s
      e.lifetime = 2;
      e.startColor = {1, 0, 0, 1};
      e.endColor = {0, 0, 1, 1};
      o.setActive(true);
      e.Play();
      for (int f = 0; f < 62; ++f) e.simulate(1.0f / 60);
      ASSERT_EQ(e.particles().size(), static_cast<std::size_t>(n)) << c.what;
      made.push_back(&o);
    }
    RenderQuality q;
    q.particleBudget = c.budget;
    render().setQuality(q);
    const FramePlan& plan = render().plan();
    ASSERT_EQ(plan.effects.size(), c.drawn.size()) << c.what;
    std::size_t total = 0;
    for (std::size_t i = 0; i < c.drawn.size(); ++i) {
      const EffectMesh& m = plan.effects[i];
      EXPECT_EQ(m.vertices.size(), 6 * c.drawn[i]) << c.what << ", effect " << i;
      total += m.vertices.size() / 6;
      // A handful of quads says nothing about the spread of ages.
      if (c.drawn[i] < 10) continue;
      // Colour runs red (newborn) to blue (old): a thinned effect still spans most of it.
      float lo = 1, hi = 0;
      // Ages reach about half of the 2 s life, so red spans about 0.5. Drawing only the oldest 75
      // of 300 would span about a quarter of that and fail the check below.
      for (const EffectVertex& v : m.vertices) lo = std::min(lo, v.color.r), hi = std::max(hi, v.color.r);
      EXPECT_GT(hi - lo, 0.4f) << c.what << ", effect " << i;
    }
    EXPECT_LE(total, std::max<std::size_t>(c.budget, 1)) << c.what;
    // These must be gone before the next case, or their particles would take a share of its
    // budget. The frame of zero length lets the removal happen without time passing.
    for (Object* o : made) world.destroy(*o);
    world.frame(0);
  }
}

}  // namespace
}  // namespace engine
