#pragma once
// The shapes models are built from, as triangle meshes in their own unit space, each centred
// on its origin: box 1×1×1, sphere 1 across, cylinder and capsule 2 high (along Y) and 1
// across, cone 1 high with its base 1 across (base down), quad 1×1 facing -Z (towards a camera
// looking along +Z), plane 10×10 facing +Y, rounded box 1×1×1 with its edges rounded by a
// sixth of its size. The outlines fill the unit box too: wedge (full height at -Z, sloping
// down to a fifth of it at +Z), tapered box and tapered cylinder (their tops 0.6 of their
// bases), tyre (a ring around Y with a hole 0.36 across) and dome (half an ellipsoid on a flat
// base). Triangles wind so that the cross product of their
// first two edges points out of the surface.

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "render/bounds.h"

namespace engine {

enum class MeshShape : std::uint8_t {
  Box, Sphere, Cylinder, Capsule, Cone, Quad, Plane, RoundedBox,
  Wedge, TaperedBox, TaperedCylinder, Tyre, Dome
};
inline constexpr int kMeshShapeCount = 13;

struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;  // triangles
  Aabb bounds;
};

// How finely round shapes are cut. Coarse meshes (a sixth of the triangles of a sphere)
// serve views where the detail does not show: the shadow map, map views, the lowest qualities.
// Their corners lie on the fine surface, so a coarse caster never shadows a fine face in front.
enum class MeshDetail : std::uint8_t { Fine = 0, Coarse = 1 };

// The mesh of a shape (built once and kept).
const MeshData& primitiveMesh(MeshShape shape, MeshDetail detail = MeshDetail::Fine);
// The shape's bounds without building its mesh.
const Aabb& primitiveBounds(MeshShape shape);
// The mesh maker itself, for tests of its geometry.
MeshData buildPrimitive(MeshShape shape, MeshDetail detail = MeshDetail::Fine);

}  // namespace engine
