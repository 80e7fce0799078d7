#pragma once
// What the renderer draws of a scene object: a primitive mesh with a material, placed in the
// world. The model concern's renderers, the minimap's markers and tests all hand these over.

#include <glm/mat4x4.hpp>

#include "render/bounds.h"
#include "render/primitive_mesh.h"

namespace engine {

class Camera;
class Material;
struct CombinedMesh;

struct Renderable {
  MeshShape mesh = MeshShape::Box;
  const CombinedMesh* combined = nullptr;  // drawn instead of `mesh` when set (merged parts)
  const Material* material = nullptr;  // the model concern's; lives until the frame is drawn
  glm::mat4 world{1.0f};
  Aabb bounds;  // in world space
  int layer = 0;
  bool castShadows = true;
  const Camera* onlyFor = nullptr;  // drawn by this camera alone (minimap markers)
};

// A renderable of a shape placed by `world`, its bounds worked out.
Renderable makeRenderable(MeshShape mesh, const Material* material, const glm::mat4& world, int layer = 0);

}  // namespace engine
