#pragma once
// Internal to navigation: the level's static geometry as one triangle soup, with an area per
// triangle (walkable or not), gathered from the static colliders of the world.

#include <vector>

#include <glm/vec3.hpp>

namespace engine {
class World;
}

namespace engine::nav_detail {

struct NavGeometry {
  std::vector<float> verts;        // x, y, z per vertex
  std::vector<int> tris;           // three vertex indices per triangle
  std::vector<unsigned char> walkable;  // per triangle: 1 may be walked on, 0 only blocks
  glm::vec3 bmin{0.0f}, bmax{0.0f};
  size_t triangleCount() const { return tris.size() / 3; }
  bool empty() const { return tris.empty(); }
};

// Every enabled, static, solid collider (no rigid body, no trigger) in the world, unless a
// NavMeshModifier on its object or an ancestor says to leave it out.
NavGeometry gatherGeometry(World& world);

}  // namespace engine::nav_detail
