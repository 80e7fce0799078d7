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
  std::uint64_t id = 0;  // unique among the meshes of a run, never reused
};

// Seals `data` as a mesh the renderer can draw, with a fresh id.
std::shared_ptr<const CombinedMesh> makeCombinedMesh(MeshData data);

// Appends `shape`'s triangles placed by `m` to `out`, its normals turned with it and its
// bounds grown to hold them.
void appendShape(MeshData& out, MeshShape shape, const glm::mat4& m);

}  // namespace engine
