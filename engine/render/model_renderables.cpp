#include "render/model_renderables.h"

#include <glm/gtc/matrix_transform.hpp>

#include "model/renderer.h"
#include "scene/object.h"
#include "scene/transform.h"

namespace engine {

MeshShape meshOf(const Renderer& r) {
  switch (r.outline) {
    case Outline::Plain: break;
    case Outline::Wedge: return MeshShape::Wedge;
    case Outline::TaperedBox: return MeshShape::TaperedBox;
    case Outline::TaperedCylinder: return MeshShape::TaperedCylinder;
    case Outline::Tyre: return MeshShape::Tyre;
    case Outline::Dome: return MeshShape::Dome;
  }
  switch (r.shape) {
    case Shape::Box: return r.rounded ? MeshShape::RoundedBox : MeshShape::Box;
    case Shape::Sphere: return MeshShape::Sphere;
    case Shape::Cylinder: return MeshShape::Cylinder;
    case Shape::Capsule: return MeshShape::Capsule;
    case Shape::Cone: return MeshShape::Cone;
  }
  return MeshShape::Box;
}

glm::mat4 shapeMatrix(const Renderer& r) {
  // Cylinder and capsule meshes are 2 high; the rest fill a unit box.
  glm::vec3 s = r.size;
  const MeshShape mesh = meshOf(r);
  if (mesh == MeshShape::Cylinder || mesh == MeshShape::Capsule) s.y *= 0.5f;
  return glm::scale(glm::translate(glm::mat4(1.0f), r.centre), s);
}

void gatherRenderer(const Renderer& r, std::vector<Renderable>& out) {
  const auto& list = r.sharedMaterials();
  // One shape has one surface, so of several solid materials the last one is what shows (it
  // would cover the others); see-through entries after it are drawn over it.
  int lastSolid = -1;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] && !list[i]->transparent) lastSolid = static_cast<int>(i);
  const glm::mat4 world = r.object().transform().localToWorld() * shapeMatrix(r);
  const MeshShape mesh = meshOf(r);
  for (size_t i = lastSolid < 0 ? 0 : static_cast<size_t>(lastSolid); i < list.size(); ++i) {
    if (!list[i]) continue;
    out.push_back(makeRenderable(mesh, list[i].get(), world, r.object().layer()));
    out.back().castShadows = r.castShadows;
  }
}

}  // namespace engine
