// Culling, batching and far-to-near order of one view's list.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "model/material.h"
#include "render/camera.h"
#include "render/draw_list.h"

namespace engine {
namespace {

// Feeds hand-made renderables through buildDrawList and inspects the batches, matrices,
// see-through entries and culled count it leaves in the list. Each test fills items and adjusts
// the view first; one also appends an effect and calls finishDrawList before reading the order.
// The same list is rebuilt several times within some tests, so they also depend on each build
// replacing the last one's contents.
struct DrawListTest : ::testing::Test {
  Material red, blue, glass, smoke;
  ViewSetup view;
  std::vector<Renderable> items;
  DrawList list;

  void SetUp() override {
    glass.transparent = true;
    smoke.transparent = true;
    view.view = glm::mat4(1.0f);  // at the origin, facing +Z
    // A 60 degree square view sees about 0.577 times the depth to each side, so roughly 2.9 units
    // at z = 5.
    view.projection = glm::perspectiveLH_NO(glm::radians(60.0f), 1.0f, 0.3f, 100.0f);
  }
  // The reference points into the items vector and the next add may invalidate it, so callers use
  // it at once. Items keep the material's address, which is why the materials are fixture members.
  Renderable& add(MeshShape mesh, const Material& m, glm::vec3 at, int layer = 0) {
    items.push_back(makeRenderable(mesh, &m, glm::translate(glm::mat4(1.0f), at), layer));
    return items.back();
  }
};

TEST_F(DrawListTest, SolidThingsBatchByMaterialAndMeshWithEveryInstanceOnce) {
  add(MeshShape::Box, red, {0, 0, 5});
  add(MeshShape::Sphere, red, {1, 0, 5});
  add(MeshShape::Box, blue, {2, 0, 5});
  add(MeshShape::Box, red, {-1, 0, 6});
  add(MeshShape::Box, red, {-2, 0, 7});
  add(MeshShape::Sphere, red, {0, 1, 8});
  buildDrawList(view, items, list);

  ASSERT_EQ(list.opaque.size(), 3u);  // red boxes, red spheres, blue box
  // The total and the matrix lookup work together: each instance must match a real item, and the
  // number of instances must equal the number of items.
  size_t instances = 0;
  for (const DrawBatch& b : list.opaque) {
    instances += b.count;
    // Every instance of a batch is one of the items with that material and mesh.
    for (std::uint32_t k = b.first; k < b.first + b.count; ++k) {
      bool found = false;
      for (const Renderable& r : items)
        found |= r.material == b.material && r.mesh == b.mesh && r.world == list.matrices[k];
      EXPECT_TRUE(found);
    }
  }
  EXPECT_EQ(instances, items.size());
  auto countOf = [&](const Material* m, MeshShape s) {
    for (const DrawBatch& b : list.opaque)
      if (b.material == m && b.mesh == s) return b.count;
    // Unsigned to match the batch count, since both returns of the lambda must deduce the same
    // type; 0 means there is no such batch.
    return 0u;
  };
  EXPECT_EQ(countOf(&red, MeshShape::Box), 3u);
  EXPECT_EQ(countOf(&red, MeshShape::Sphere), 2u);
  EXPECT_EQ(countOf(&blue, MeshShape::Box), 1u);
  EXPECT_EQ(list.drawCalls(), 3u);
}

TEST_F(DrawListTest, RoundShapesFarFromTheEyeBatchApartAsCoarse) {
  add(MeshShape::Sphere, red, {0, 0, 5});
  add(MeshShape::Sphere, red, {0, 0, 50});
  add(MeshShape::Sphere, red, {1, 0, 60});
  // A long thing that starts near stays fine: distance is to its nearest point.
  items.push_back(makeRenderable(MeshShape::Sphere, &red, glm::scale(glm::translate(glm::mat4(1.0f), {0, 0, 40}), {1, 1, 76})));
  // Rebuilds on every call, so each check sees the view as it was last changed.
  auto details = [&] {
    buildDrawList(view, items, list);
    std::vector<std::pair<MeshDetail, std::uint32_t>> out;
    for (const DrawBatch& b : list.opaque) out.emplace_back(b.detail, b.count);
    return out;
  };
  using D = MeshDetail;
  EXPECT_EQ(details(), (std::vector<std::pair<D, std::uint32_t>>{{D::Fine, 4}}));  // no distance set: all fine
  view.coarseBeyond = 20.0f;
  // From the origin, the sphere at 5 and the long one, which reaches from 2 to 78, are nearer than
  // 20; those at 50 and 60 are beyond it.
  EXPECT_EQ(details(), (std::vector<std::pair<D, std::uint32_t>>{{D::Fine, 2}, {D::Coarse, 2}}));
  // Only the eye moves, not the view matrix, so culling is unchanged. From 45 the spheres at 50
  // and 60 are near, the long one surrounds the eye, and the one at 5 is about 39.5 away and turns
  // coarse.
  view.eye = {0, 0, 45};  // walked up to the far ones
  EXPECT_EQ(details(), (std::vector<std::pair<D, std::uint32_t>>{{D::Fine, 3}, {D::Coarse, 1}}));
}

TEST_F(DrawListTest, WhatIsOutOfViewIsCulledAndCounted) {
  add(MeshShape::Box, red, {0, 0, 5});
  add(MeshShape::Box, red, {0, 0, -5});   // behind
  add(MeshShape::Box, red, {50, 0, 5});   // off to the side
  add(MeshShape::Box, glass, {0, 0, 200});  // past the far plane
  buildDrawList(view, items, list);
  ASSERT_EQ(list.opaque.size(), 1u);
  EXPECT_EQ(list.opaque[0].count, 1u);
  EXPECT_TRUE(list.transparent.empty());
  // Solid and see-through items share this count: the glass box past the far plane is the third.
  EXPECT_EQ(list.culled, 3u);
}

TEST_F(DrawListTest, SeeThroughThingsAndEffectsGoFarToNear) {
  add(MeshShape::Sphere, glass, {0, 0, 10});
  add(MeshShape::Sphere, smoke, {0, 0, 30});
  add(MeshShape::Box, red, {0, 0, 20});
  add(MeshShape::Sphere, glass, {0, 0, 5});
  buildDrawList(view, items, list);
  // Effects are appended after the list is built, so finishDrawList has to come last to sort them
  // in among the glass.
  addEffect(view, list, 7, {0, 0, 20});
  finishDrawList(list);
  ASSERT_EQ(list.transparent.size(), 4u);
  for (size_t i = 1; i < list.transparent.size(); ++i)
    EXPECT_GE(list.transparent[i - 1].depth, list.transparent[i].depth);
  EXPECT_EQ(list.transparent[0].object.material, &smoke);
  // An object count of zero marks the entry as an effect, whose number is then in the effect
  // field.
  EXPECT_EQ(list.transparent[1].object.count, 0u);  // the effect, at 20
  EXPECT_EQ(list.transparent[1].effect, 7u);
  EXPECT_EQ(list.transparent[3].object.material, &glass);
  EXPECT_NEAR(list.transparent[3].depth, 5.0f, 1e-4f);
  EXPECT_EQ(list.opaque.size(), 1u);  // solid ones are not in the see-through order
}

TEST_F(DrawListTest, LayersOneCameraRenderablesAndShadowPassesFilter) {
  Camera mini, other;
  add(MeshShape::Box, red, {0, 0, 5}, 0);
  add(MeshShape::Box, blue, {0, 0, 6}, 3);  // layer 3
  add(MeshShape::Box, red, {0, 0, 7}).onlyFor = &mini;
  add(MeshShape::Box, glass, {0, 0, 8});
  add(MeshShape::Box, blue, {0, 0, 9}).castShadows = false;

  // Adds up instances and not batches, because boxes of the same material would otherwise merge
  // into one.
  auto count = [&](const ViewSetup& v) {
    buildDrawList(v, items, list);
    size_t n = list.transparent.size();
    for (const auto& b : list.opaque) n += b.count;
    return n;
  };
  ViewSetup v = view;
  v.camera = &other;
  // Five items were added and one is only for mini, which leaves four.
  EXPECT_EQ(count(v), 4u);  // everything but the minimap's own
  v.camera = &mini;
  EXPECT_EQ(count(v), 5u);
  // Clears bit 3 alone, which drops the blue box on layer 3 and nothing else.
  v.cullingMask = ~(1 << 3);
  EXPECT_EQ(count(v), 4u);
  // All bits set, so layers no longer filter and the next count shows the shadow rules alone.
  v.cullingMask = -1;
  v.shadowCasters = true;
  // The camera is still mini, so its own box counts: five less the glass and the box that casts no
  // shadow.
  EXPECT_EQ(count(v), 3u);  // no glass, no non-caster
  EXPECT_TRUE(list.transparent.empty());
}

TEST_F(DrawListTest, RenderablesWithoutAMaterialAreSkipped) {
  // Placed at the origin with no material; building the list must tolerate the null pointer and
  // yield no draw.
  items.push_back(makeRenderable(MeshShape::Box, nullptr, glm::mat4(1.0f)));
  buildDrawList(view, items, list);
  EXPECT_EQ(list.drawCalls(), 0u);
}

}  // namespace
}  // namespace engine
