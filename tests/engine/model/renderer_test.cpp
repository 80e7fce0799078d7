/*
 * Checks how renderers hold materials: which are shared with the asset store, when a renderer gets
 * its own copy, and when it counts as visible. The fixture writes two materials and loads a small
 * robot whose two parts both use the red one. sharedMaterial() hands out the common object, so a
 * change through it reaches every user, while material() first puts a private copy into the entry.
 * Tests compare pointers to tell the two apart.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "core/content_dir.h"
#include "core/error.h"
#include "core/world.h"
#include "log/log.h"
#include "model/install.h"
#include "model/renderer.h"
#include "scene/object.h"
#include "scene/scene_manager.h"
#include "scene/template.h"

namespace engine::test {
namespace {

// Two parts sharing the red material, one with a list of two.
constexpr const char* kScene = R"({"objects": [
  {"name": "Robot", "children": [
    {"name": "Body", "components": [{"type": "Renderer", "shape": "capsule", "size": [2, 4, 2],
      "centre": [0, 2, 0], "materials": ["materials/red.json", "materials/blue.json"]}]},
    {"name": "Head", "components": [{"type": "Renderer", "shape": "sphere", "materials": ["materials/red.json"]}]}
  ]}
]})";

struct RendererTest : ::testing::Test {
  // Must come before world, whose initialiser reads its path.
  ContentDir content;
  World world{WorldOptions{content.path()}};
  void SetUp() override {
    installModel(world);
    // The materials have to exist before the scene is loaded, since its renderers refer to them.
    content.write("materials/red.json", R"({"colour": "#ff0000"})");
    content.write("materials/blue.json", R"({"colour": "#0000ff"})");
    world.scenes().loadFromText("scenes/Test.json", kScene);
  }
  // Dereferences without a check, so the path must name an object that has a Renderer.
  Renderer& part(const char* path) { return *world.find(path)->getComponent<Renderer>(); }
  std::shared_ptr<Material> asset(const char* path) { return world.assets().load<Material>(path); }
};

TEST_F(RendererTest, ModelPartsComeFromTheSceneFile) {
  Renderer& body = part("/Robot/Body");
  EXPECT_EQ(body.shape, Shape::Capsule);
  // Bounds are the centre less and plus half the size: (0,2,0) ∓ (1,2,1) gives (−1,0,−1) and
  // (1,4,1).
  EXPECT_EQ(body.boundsMin(), glm::vec3(-1, 0, -1));
  EXPECT_EQ(body.boundsMax(), glm::vec3(1, 4, 1));
  ASSERT_EQ(body.materialCount(), 2u);
  // Comparing pointers shows that the renderer holds the cached asset itself and not an equal
  // copy.
  EXPECT_EQ(body.sharedMaterial(1), asset("materials/blue.json").get());
  EXPECT_EQ(world.find("/Robot")->child(1)->getComponent<Renderer>()->shape, Shape::Sphere);
}

TEST_F(RendererTest, OwnCopyLeavesOtherRenderersAndTheAssetAlone) {
  Renderer& body = part("/Robot/Body");
  Renderer& head = part("/Robot/Head");
  // The first call copies the red material and puts the copy into entry 0 of this renderer; later
  // calls find it there and do not copy again.
  Material* own = body.material();
  ASSERT_NE(own, nullptr);
  own->textureOffset = {0, -0.5f};
  own->colour = glm::vec4(0, 1, 0, 1);

  EXPECT_NE(own, asset("materials/red.json").get());
  EXPECT_EQ(asset("materials/red.json")->textureOffset, glm::vec2(0.0f));
  EXPECT_EQ(head.sharedMaterial(), asset("materials/red.json").get());
  EXPECT_EQ(head.sharedMaterial()->colour, glm::vec4(1, 0, 0, 1));
  // The copy is kept: asking again gives the same one, and it is what the renderer now holds.
  EXPECT_EQ(body.material(), own);
  EXPECT_EQ(body.sharedMaterial(), own);
  EXPECT_TRUE(own->isInstanceOf(body));
  // Entry 1 is still the shared blue.
  EXPECT_EQ(body.sharedMaterial(1), asset("materials/blue.json").get());
}

TEST_F(RendererTest, ChangingTheSharedMaterialChangesEveryUser) {
  // No copy is made on this route. Both parts hold the same red object, so the body sees yellow at
  // once.
  part("/Robot/Head").sharedMaterial()->colour = glm::vec4(1, 1, 0, 1);
  EXPECT_EQ(part("/Robot/Body").sharedMaterial()->colour, glm::vec4(1, 1, 0, 1));
}

TEST_F(RendererTest, ACopyOfAPartMakesItsOwnInstanceToo) {
  Renderer& body = part("/Robot/Body");
  // Gives the body a private instance before it is copied. The new renderer then starts from a
  // material that belongs to another renderer, and must not treat it as its own.
  Material* own = body.material();
  Object& copy = world.instantiate(body.object(), {}, glm::quat(1, 0, 0, 0));
  Renderer& copied = *copy.getComponent<Renderer>();
  // The copy starts with the same look but changes on its own.
  Material* copyOwn = copied.material();
  ASSERT_NE(copyOwn, nullptr);
  // If ownership were not tied to one renderer, both would share this instance and the offset set
  // below would show on the original too.
  EXPECT_NE(copyOwn, own);
  copyOwn->textureOffset = {1, 1};
  EXPECT_EQ(own->textureOffset, glm::vec2(0.0f));
}

TEST_F(RendererTest, MaterialsSwapByIndexOrWholesale) {
  Renderer& body = part("/Robot/Body");
  auto red = asset("materials/red.json");
  auto blue = asset("materials/blue.json");
  // An index below the count replaces that entry, one equal to the count appends, and a larger one
  // is refused with a log record, leaving the list alone.
  body.setMaterial(1, red);
  EXPECT_EQ(body.sharedMaterial(1), red.get());
  EXPECT_EQ(body.sharedMaterial(0), red.get());
  body.setMaterial(2, blue);  // appends
  EXPECT_EQ(body.materialCount(), 3u);
  body.setMaterial(7, blue);  // past the end: refused
  EXPECT_EQ(body.materialCount(), 3u);
  EXPECT_TRUE(log::recordContains("/Robot/Body: Renderer has 3 material(s); cannot set entry 7"));

  // Replaces the whole list, so entry 1 no longer exists. Reading it gives null, not an exception,
  // and callers must check for that.
  body.setMaterials({blue});
  ASSERT_EQ(body.materialCount(), 1u);
  EXPECT_EQ(body.sharedMaterial(), blue.get());
  EXPECT_EQ(body.sharedMaterial(1), nullptr);
  EXPECT_EQ(body.material(1), nullptr);
  EXPECT_TRUE(log::recordContains("/Robot/Body: Renderer has no material at entry 1"));
}

TEST_F(RendererTest, VisibleOnlyWhenEnabledActiveAndGivenAMaterial) {
  struct Case {
    const char* name;
    bool enabled, active, withMaterial, visible;
  };
  const Case cases[] = {
      {"drawn", true, true, true, true},
      {"renderer switched off", false, true, true, false},
      {"object hidden", true, false, true, false},
      {"no material", true, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Renderer& head = part("/Robot/Head");
    head.setEnabled(c.enabled);
    head.object().setActive(c.active);
    // Both branches need the same type, so the empty list is spelled out in full.
    head.setMaterials(c.withMaterial ? std::vector{asset("materials/red.json")} : std::vector<std::shared_ptr<Material>>{});
    EXPECT_EQ(head.isVisible(), c.visible);
    // Both switches are put back so that the next case depends only on its own settings. Materials
    // need no reset, as each case sets them.
    head.setEnabled(true);
    head.object().setActive(true);
  }
  // An active child of a hidden parent is not drawn either.
  world.find("/Robot")->setActive(false);
  // The body is enabled, active itself and has materials, so only its parent can hide it. The
  // lookup also relies on find reaching objects under a hidden parent.
  EXPECT_FALSE(part("/Robot/Body").isVisible());
}

TEST_F(RendererTest, BadShapeOrMaterialIsALoadErrorNamingThePlace) {
  struct Case {
    const char* component;
    const char* message;
  };
  // The place is given as scene file, object path, then component and field. For a fixed set of
  // words the message also lists the accepted ones.
  const Case cases[] = {
      {R"({"type": "Renderer", "shape": "pyramid"})",
       "scenes/Bad.json: /Part: Renderer.shape: unknown shape \"pyramid\" (use box, sphere, cylinder, capsule or cone)"},
      {R"({"type": "Renderer", "shape": 2})", "scenes/Bad.json: /Part: Renderer.shape"},
      {R"({"type": "Renderer", "outline": "torus"})",
       "scenes/Bad.json: /Part: Renderer.outline: unknown outline \"torus\" (use plain, wedge, taperedBox, "
       "taperedCylinder, tyre or dome)"},
      {R"({"type": "Renderer", "materials": ["materials/none.json"]})", "scenes/Bad.json: /Part: Renderer.materials[0]"},
      {R"({"type": "Renderer", "size": [1, 2]})", "scenes/Bad.json: /Part: Renderer.size"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.component);
    // Wraps the component in the smallest valid scene, so the component is the only thing that can
    // be wrong.
    const std::string scene = std::string(R"({"objects": [{"name": "Part", "components": [)") + c.component + "]}]}";
    EXPECT_THAT([&] { world.scenes().loadFromText("scenes/Bad.json", scene); },
                testing::ThrowsMessage<Error>(testing::HasSubstr(c.message)));
    // The scene that was there stays.
    EXPECT_NE(world.find("/Robot/Body"), nullptr);
  }
}

}  // namespace
}  // namespace engine::test
