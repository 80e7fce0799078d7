#include "render/combined_mesh.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace engine {

std::shared_ptr<const CombinedMesh> makeCombinedMesh(MeshData data, MeshData coarse) {
  static std::atomic<std::uint64_t> next{1};
  auto mesh = std::make_shared<CombinedMesh>();
  mesh->data = std::move(data);
  mesh->coarse = std::move(coarse);
  mesh->id = next++;
  return mesh;
}

namespace {

// Room for `more` at the end, growing by doubling: a reserve of the exact size on every append
// copied the whole mesh each time a part was added.
template <typename T>
void makeRoom(std::vector<T>& v, size_t more) {
  if (v.size() + more > v.capacity()) v.reserve(std::max(v.size() + more, 2 * v.capacity()));
}

}  // namespace

void appendShape(MeshData& out, MeshShape shape, const glm::mat4& m, MeshDetail detail) {
  const MeshData& src = primitiveMesh(shape, detail);
  const bool first = out.vertices.empty();
  const auto base = static_cast<std::uint32_t>(out.vertices.size());
  // Normals go by the inverse transpose, so squashed parts still light right.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(m)));
  // A mirroring placement turns the winding inside out; swap two corners to keep faces out.
  const bool mirrored = glm::determinant(glm::mat3(m)) < 0;
  makeRoom(out.vertices, src.vertices.size());
  for (const MeshVertex& v : src.vertices) {
    MeshVertex w = v;
    w.position = glm::vec3(m * glm::vec4(v.position, 1.0f));
    const glm::vec3 n = normalMatrix * v.normal;
    w.normal = glm::length(n) > 1e-12f ? glm::normalize(n) : v.normal;
    out.vertices.push_back(w);
  }
  makeRoom(out.indices, src.indices.size());
  for (size_t i = 0; i + 2 < src.indices.size(); i += 3) {
    out.indices.push_back(base + src.indices[i]);
    out.indices.push_back(base + src.indices[mirrored ? i + 2 : i + 1]);
    out.indices.push_back(base + src.indices[mirrored ? i + 1 : i + 2]);
  }
  const Aabb placed = src.bounds.transformed(m);
  if (first) {
    out.bounds = placed;
  } else {
    out.bounds.min = glm::min(out.bounds.min, placed.min);
    out.bounds.max = glm::max(out.bounds.max, placed.max);
  }
}

}  // namespace engine
