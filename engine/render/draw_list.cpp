/*
 * Decides what one view draws: it filters and culls the items, groups solid ones into batches and
 * orders see-through ones from far to near. buildDrawList empties the list and must come first,
 * addEffect may then add to it, and finishDrawList comes last because it sorts what both have
 * added. Batches and see-through objects find their matrices in one shared list by first index and
 * count.
 */
#include "render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "model/material.h"
#include "render/bounds.h"

namespace engine {

Renderable makeRenderable(MeshShape mesh, const Material* material, const glm::mat4& world, int layer) {
  Renderable r;
  r.mesh = mesh;
  r.material = material;
  r.world = world;
  r.bounds = primitiveBounds(mesh).transformed(world);
  r.layer = layer;
  return r;
}

void DrawList::clear() {
  matrices.clear();
  opaque.clear();
  transparent.clear();
  culled = 0;
}

namespace {

// The range test comes first because shifting a 32-bit int by a negative amount or by 32 and more
// is undefined. A mask of 5 draws layers 0 and 2.
bool layerDrawn(int mask, int layer) { return layer >= 0 && layer < 32 && ((mask >> layer) & 1); }

// Measures to the nearest point of the box, so a point inside gives 0. For a box from 0 to 1 on
// each axis, the point (4, 0, 0) is 3 away.
float distanceTo(const Aabb& b, const glm::vec3& p) {
  return glm::length(glm::clamp(p, b.min, b.max) - p);
}

// The view looks along +Z, so a larger depth is farther away.
float viewDepth(const glm::mat4& view, const glm::vec3& p) { return (view * glm::vec4(p, 1.0f)).z; }

}  // namespace

void buildDrawList(const ViewSetup& view, std::span<const Renderable> items, DrawList& out) {
  out.clear();
  const Frustum frustum(view.projection * view.view);
  const bool lod = std::isfinite(view.coarseBeyond);
  auto detailOf = [&](const Renderable& r) {
    return lod && distanceTo(r.bounds, view.eye) > view.coarseBeyond ? MeshDetail::Coarse : MeshDetail::Fine;
  };
  // Indices of the solid survivors, sorted so equal material and mesh sit together.
  thread_local std::vector<std::uint32_t> solid;
  // Both vectors keep their memory between calls on a thread. Entries of `details` may be left
  // from an earlier call, but only those whose index is in `solid` are read, and these are written
  // below.
  thread_local std::vector<MeshDetail> details;  // by item, for the solid ones
  solid.clear();
  details.resize(items.size());
  for (std::uint32_t i = 0; i < items.size(); ++i) {
    const Renderable& r = items[i];
    if (!r.material || !layerDrawn(view.cullingMask, r.layer)) continue;
    if (r.onlyFor && r.onlyFor != view.camera) continue;
    if (view.shadowCasters && (!r.castShadows || r.material->transparent)) continue;
    if (!frustum.intersects(r.bounds)) {
      // Counts only items outside the frustum; those dropped by the tests above are not included.
      ++out.culled;
      continue;
    }
    if (r.material->transparent) {
      TransparentDraw t;
      t.depth = viewDepth(view.view, r.bounds.centre());
      // The matrix index is taken before the push, so it names this item's own matrix. The count
      // stays 1 because see-through objects are ordered one by one by depth.
      t.object = {r.mesh, r.combined, r.material, detailOf(r), static_cast<std::uint32_t>(out.matrices.size()), 1};
      out.matrices.push_back(r.world);
      out.transparent.push_back(t);
    } else {
      solid.push_back(i);
      details[i] = detailOf(r);
    }
  }
  // The keys compared here must match those that start a new batch below, or equal items would be
  // split up. std::less gives unrelated pointers a proper order, and the index settles ties
  // because std::sort is not stable.
  std::sort(solid.begin(), solid.end(), [&](std::uint32_t a, std::uint32_t b) {
    const Renderable& x = items[a];
    const Renderable& y = items[b];
    if (x.material != y.material) return std::less<const Material*>{}(x.material, y.material);
    if (x.mesh != y.mesh) return x.mesh < y.mesh;
    if (x.combined != y.combined) return std::less<const CombinedMesh*>{}(x.combined, y.combined);
    if (details[a] != details[b]) return details[a] < details[b];
    return a < b;
  });
  // Solid instances go after the see-through ones in the matrix list; batch indices say where.
  for (std::uint32_t i : solid) {
    const Renderable& r = items[i];
    // `last` is read only before the push that may move the batches. With one see-through matrix
    // stored, three equal solids and one of another material make batches starting at 1 and 4,
    // with counts 3 and 1.
    const DrawBatch* last = out.opaque.empty() ? nullptr : &out.opaque.back();
    if (!last || last->material != r.material || last->mesh != r.mesh || last->combined != r.combined ||
        last->detail != details[i])
      out.opaque.push_back({r.mesh, r.combined, r.material, details[i], static_cast<std::uint32_t>(out.matrices.size()), 0});
    out.matrices.push_back(r.world);
    ++out.opaque.back().count;
  }
}

// Pass the view given to buildDrawList, since this depth is sorted against the depths of its
// objects. No culling happens here and no matrix is stored.
void addEffect(const ViewSetup& view, DrawList& out, std::uint32_t effectIndex, const glm::vec3& centre) {
  TransparentDraw t;
  t.depth = viewDepth(view.view, centre);
  t.effect = effectIndex;
  out.transparent.push_back(t);
}

void finishDrawList(DrawList& out) {
  // Blending needs the farthest drawn first. A stable sort keeps entries of equal depth in the
  // order added, so they do not swap between frames when added alike.
  std::stable_sort(out.transparent.begin(), out.transparent.end(),
                   [](const TransparentDraw& a, const TransparentDraw& b) { return a.depth > b.depth; });
}

}  // namespace engine
