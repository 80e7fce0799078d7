#pragma once
// A mesh made at run time by merging shapes (CombineChildren): its triangles in the space of
// the object that draws it, and an id the GPU side caches its buffers under.

#include <cstdint>
#include <memory>

#include <glm/mat4x4.hpp>

#include "render/primitive_mesh.h"

namespace engine {

struct CombinedMesh {
  MeshData data;
  MeshData coarse;  // the same parts cut coarse (see MeshDetail); empty: `data` serves both
  std::uint64_t id = 0;  // unique among the meshes of a run, never reused
  const MeshData& at(MeshDetail d) const { return d == MeshDetail::Coarse && !coarse.indices.empty() ? coarse : data; }
};

// Seals `data` (and its coarse cut) as a mesh the renderer can draw, with a fresh id.
std::shared_ptr<const CombinedMesh> makeCombinedMesh(MeshData data, MeshData coarse = {});

// Appends `shape`'s triangles at that detail, placed by `m`, to `out`, its normals turned with
// it and its bounds grown to hold them.
void appendShape(MeshData& out, MeshShape shape, const glm::mat4& m, MeshDetail detail = MeshDetail::Fine);

}  // namespace engine
