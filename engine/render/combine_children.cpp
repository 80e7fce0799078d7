/*
 * Merges the visible renderers below an object into parts and offers each part as a renderable.
 * Combine bakes the pieces into this object's space and disables their renderers; gather then
 * places the parts by the object's current matrix. Each Combine groups afresh and appends, so a
 * later run adds new parts even for a material already merged.
 */
#include "render/combine_children.h"

#include <map>
#include <tuple>
#include <utility>

#include <glm/matrix.hpp>

#include "model/renderer.h"
#include "render/model_renderables.h"
#include "scene/object.h"
#include "scene/transform.h"

namespace engine {

void CombineChildren::Combine() {
  const glm::mat4 toLocal = glm::inverse(transform().localToWorld());
  // Meshes by material, layer and shadow casting, in the order first met, so a run merges the
  // same way.
  std::map<std::tuple<const Material*, int, bool>, size_t> slot;
  struct Built {
    Part part;
    MeshData fine, coarse;
  };
  std::vector<Built> built;
  std::vector<Renderable> pieces;
  for (Renderer* r : object().getComponentsInChildren<Renderer>()) {
    if (&r->object() == &object() || !r->isVisible()) continue;
    pieces.clear();
    gatherRenderer(*r, pieces);
    // A renderer that yields nothing stays enabled and uncounted.
    if (pieces.empty()) continue;
    for (const Renderable& piece : pieces) {
      // The piece has only a raw pointer, so the owning one is looked up among the renderer's
      // materials for the part to share ownership.
      std::shared_ptr<Material> material;
      for (const auto& m : r->sharedMaterials())
        if (m.get() == piece.material) material = m;
      const auto key = std::make_tuple(piece.material, piece.layer, piece.castShadows);
      // The slot holds an index because `built` may move its elements as it grows.
      auto [it, fresh] = slot.try_emplace(key, built.size());
      if (fresh) built.push_back({Part{material, nullptr, piece.layer, piece.castShadows}, {}, {}});
      Built& b = built[it->second];
      // With this object unrotated and unscaled at x = 10, a piece at x = 12 is baked in at x = 2.
      appendShape(b.fine, piece.mesh, toLocal * piece.world, MeshDetail::Fine);
      appendShape(b.coarse, piece.mesh, toLocal * piece.world, MeshDetail::Coarse);
    }
    r->setEnabled(false);
    ++merged_;
  }
  for (Built& b : built) {
    b.part.mesh = makeCombinedMesh(std::move(b.fine), std::move(b.coarse));
    parts_.push_back(std::move(b.part));
  }
}

void CombineChildren::gather(std::vector<Renderable>& out) const {
  const glm::mat4 world = transform().localToWorld();
  for (const Part& p : parts_) {
    Renderable r;
    r.mesh = MeshShape::Box;
    // Mesh and material are borrowed from the part, so the renderable must not outlive them.
    r.combined = p.mesh.get();
    r.material = p.material.get();
    r.world = world;
    r.bounds = p.mesh->data.bounds.transformed(world);
    r.layer = p.layer;
    r.castShadows = p.castShadows;
    out.push_back(r);
  }
}

}  // namespace engine
