// Merging a model's static parts into one mesh per material: what the frame then draws, where
// the merged triangles lie, and what is left alone.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "core/world.h"
#include "model/install.h"
#include "model/material.h"
#include "model/renderer.h"
#include "render/camera.h"
#include "render/combine_children.h"
#include "render/frame_plan.h"
#include "render/install.h"
#include "render/render_system.h"
#include "scene/object.h"
#include "scene/transform.h"

namespace engine {
namespace {

// Builds a small house of primitive parts in a world with the model and render systems installed,
// then adds CombineChildren to the house and runs a frame. The tests look at the result from two
// sides: the draw list of the first render pass, and the merged meshes with their bounds and
// triangles. They also check which source renderers were switched off.
struct CombineChildrenTest : ::testing::Test {
  World world{WorldOptions{}};
  std::shared_ptr<Material> stone = std::make_shared<Material>();
  std::shared_ptr<Material> glass = std::make_shared<Material>();
  Object* house = nullptr;

  void SetUp() override {
    installModel(world);
    installRender(world);
    glass->transparent = true;
    Object& cam = world.createObject("Camera");
    cam.transform().setPosition({0, 2, -20});
    cam.addComponent<Camera>();
    house = &world.createObject("House");
    house->transform().setPosition({5, 0, 0});
  }
  // Position is relative to the parent, which is the house unless another is given. The returned
  // renderer lets a test alter the part before the merge.
  Renderer& part(const char* name, Shape shape, glm::vec3 at, std::shared_ptr<Material> m, Object* parent = nullptr) {
    Object& o = world.createObject(name, parent ? parent : house);
    o.transform().setLocalPosition(at);
    auto& r = o.addComponent<Renderer>();
    r.shape = shape;
    r.setMaterials({std::move(m)});
    return r;
  }
  // Refers into the render system's plan, so a frame has to run before it is read; at(0) throws if
  // there are no passes.
  const DrawList& mainList() { return world.system<RenderSystem>()->plan().passes.at(0).list; }
};

TEST_F(CombineChildrenTest, OneDrawPerMaterialInsteadOfOnePerShapeAndMaterial) {
  part("Wall", Shape::Box, {5, 0, 0}, stone);
  part("Dome", Shape::Sphere, {5, 2, 0}, stone);
  part("Pillar", Shape::Cylinder, {4, 0, 0}, stone);
  part("Window", Shape::Box, {5, 1, -1}, glass);
  world.frame(1.0f / 60);
  // Kept as a number, since the list itself belongs to the plan and another frame follows.
  const size_t before = mainList().drawCalls();
  // Three shapes in stone and one in glass share no material and shape pair, so nothing batches
  // yet.
  EXPECT_EQ(before, 4u);

  auto& combine = house->addComponent<CombineChildren>();
  world.frame(1.0f / 60);
  EXPECT_EQ(combine.mergedCount(), 4u);
  ASSERT_EQ(combine.parts().size(), 2u);
  const DrawList& after = mainList();
  EXPECT_EQ(after.opaque.size(), 1u);
  EXPECT_EQ(after.transparent.size(), 1u) << "see-through parts merge among themselves";
  // A set pointer shows that the batch draws a merged mesh and not a primitive shape.
  EXPECT_NE(after.opaque[0].combined, nullptr);
  const auto& stoneMesh = combine.parts()[0].mesh->data;
  // The sum shows that each solid part contributes its full vertices, with none dropped or shared.
  // It relies on the stone mesh coming first in parts().
  EXPECT_EQ(stoneMesh.vertices.size(), primitiveMesh(MeshShape::Box).vertices.size() +
                                            primitiveMesh(MeshShape::Sphere).vertices.size() +
                                            primitiveMesh(MeshShape::Cylinder).vertices.size());
  // The sources must be off, or the frame would draw them again on top of the merged mesh.
  for (const char* name : {"/House/Wall", "/House/Dome", "/House/Pillar", "/House/Window"})
    EXPECT_FALSE(world.find(name)->getComponent<Renderer>()->enabled()) << name;
}

TEST_F(CombineChildrenTest, MergedTrianglesStayWhereThePartsWereAndMoveWithTheRoot) {
  Object& wing = world.createObject("Wing", house);
  wing.transform().setLocalPosition({2, 0, 0});
  wing.transform().setLocalScale({2, 1, 1});
  part("Block", Shape::Box, {0, 3, 0}, stone, &wing);  // a grandchild: the whole tree merges
  auto& combine = house->addComponent<CombineChildren>();
  world.frame(1.0f / 60);
  ASSERT_EQ(combine.parts().size(), 1u);
  // Bounds are in the house's space: x runs from 2 - 2 * 0.5 = 1 to 2 + 2 * 0.5 = 3, and y starts
  // at 3 - 0.5 = 2.5. The house's own position plays no part.
  const Aabb& local = combine.parts()[0].mesh->data.bounds;
  // The block is 1 wide, stretched to 2 by the wing, 2 + 0 right of the house and 3 up.
  EXPECT_NEAR(local.min.x, 1.0f, 1e-4);
  EXPECT_NEAR(local.max.x, 3.0f, 1e-4);
  EXPECT_NEAR(local.min.y, 2.5f, 1e-4);

  house->transform().setPosition({-5, 0, 0});
  std::vector<Renderable> drawn;
  // No frame runs after the move, so gather must apply the root's current transform: -5 + 1 = -4
  // and -5 + 3 = -2.
  combine.gather(drawn);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_NEAR(drawn[0].bounds.min.x, -4.0f, 1e-4);
  EXPECT_NEAR(drawn[0].bounds.max.x, -2.0f, 1e-4);
}

TEST_F(CombineChildrenTest, LeavesDisabledHiddenAndItsOwnRenderersAlone) {
  part("Shown", Shape::Box, {0, 0, 0}, stone);
  Renderer& off = part("Off", Shape::Box, {1, 0, 0}, stone);
  off.setEnabled(false);
  Renderer& hidden = part("Hidden", Shape::Box, {2, 0, 0}, stone);
  // Turns off the object and not the renderer, whose enabled flag must survive the merge for the
  // last check to hold.
  hidden.object().setActive(false);
  auto& own = house->addComponent<Renderer>();
  own.setMaterials({stone});
  auto& combine = house->addComponent<CombineChildren>();
  world.frame(1.0f / 60);
  // Only Shown counts: the disabled part, the inactive one and the renderer on the house itself
  // are all passed over.
  EXPECT_EQ(combine.mergedCount(), 1u);
  EXPECT_TRUE(own.enabled());
  hidden.object().setActive(true);
  EXPECT_TRUE(hidden.enabled()) << "shown later, it draws on its own";
}

TEST_F(CombineChildrenTest, MirroredPartsKeepTheirFacesOutward) {
  Renderer& r = part("Mirror", Shape::Box, {0, 0, 0}, stone);
  // A negative scale on one axis reverses the winding of the triangles, so the merge has to
  // reverse it back for the faces to point outward.
  r.object().transform().setLocalScale({-1, 1, 1});
  auto& combine = house->addComponent<CombineChildren>();
  world.frame(1.0f / 60);
  const MeshData& d = combine.parts().at(0).mesh->data;
  for (size_t i = 0; i + 2 < d.indices.size(); i += 3) {
    const MeshVertex& a = d.vertices[d.indices[i]];
    // The cross product gives the side the winding faces. Mirroring positions and normals without
    // reordering the indices would turn it against the stored normal and make the dot product
    // negative.
    const glm::vec3 face = glm::cross(d.vertices[d.indices[i + 1]].position - a.position,
                                      d.vertices[d.indices[i + 2]].position - a.position);
    ASSERT_GT(glm::dot(face, a.normal), 0.0f) << "triangle " << i / 3;
  }
}

}  // namespace
}  // namespace engine
