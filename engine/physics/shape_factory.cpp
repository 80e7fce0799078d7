/*
 * Builds Bullet shapes from collider descriptions and splits matrices into position, rotation and
 * scale. makeShape works the scale into the dimensions or vertices themselves. It returns null
 * when a mesh is unset or has no triangles, so callers must expect that.
 */
#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btStaticPlaneShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>
#include <glm/geometric.hpp>

#include "physics/bullet_scene.h"
#include "physics/shape_colliders.h"

namespace engine::physics_detail {

std::unique_ptr<btCollisionShape> makeShape(const ShapeDesc& desc, const glm::vec3& scaleIn,
                                            std::unique_ptr<btStridingMeshInterface>& meshOut) {
  // A mirror does not change the size of a box, sphere or capsule; the mesh and plane cases use
  // the signed `scaleIn`.
  const glm::vec3 scale = glm::abs(scaleIn);
  switch (desc.kind) {
    case ShapeDesc::Kind::Box: {
      glm::vec3 half = desc.size * scale * 0.5f;
      return std::make_unique<btBoxShape>(bt(half));
    }
    case ShapeDesc::Kind::Sphere: {
      // A sphere stays round and takes the largest scale: radius 0.5 at scale (1, 2, 3) becomes
      // 1.5.
      float s = std::max({scale.x, scale.y, scale.z});
      return std::make_unique<btSphereShape>(desc.radius * s);
    }
    case ShapeDesc::Kind::Capsule: {
      const int axis = std::clamp(desc.direction, 0, 2);
      const float along = scale[axis];
      const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
      const float r = desc.radius * across;
      // A capsule shorter than its two caps is a sphere.
      const float cyl = std::max(0.0f, desc.height * along - 2 * r);
      // Bullet counts only the part between the caps: height 2 with radius 0.5 leaves a cylinder
      // of 1.
      if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cyl);
      if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cyl);
      return std::make_unique<btCapsuleShape>(r, cyl);
    }
    case ShapeDesc::Kind::Mesh: {
      if (!desc.mesh) return nullptr;
      const auto& v = desc.mesh->vertices;
      const auto& idx = desc.mesh->indices;
      auto mesh = std::make_unique<btTriangleMesh>(true, false);
      for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        mesh->addTriangle(bt(v[idx[i]] * scaleIn), bt(v[idx[i + 1]] * scaleIn), bt(v[idx[i + 2]] * scaleIn), false);
      }
      if (mesh->getNumTriangles() == 0) return nullptr;
      // The shape keeps a plain pointer to the mesh. Moving the owner into `meshOut` leaves the
      // address as it is, and `meshOut` must outlive the shape.
      auto shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
      meshOut = std::move(mesh);
      return shape;
    }
    case ShapeDesc::Kind::Plane: {
      // A stretched object tilts a plane's normal the other way: it goes by the inverse scale
      // (a mirror flips the side it faces).
      glm::vec3 n = desc.normal;
      // Normal (1, 1, 0) at scale (2, 1, 1) becomes (0.5, 1, 0) before normalizing. A scale near
      // zero is replaced by 1e-6 to avoid dividing by zero.
      for (int i = 0; i < 3; ++i) n[i] /= std::abs(scaleIn[i]) < 1e-6f ? 1e-6f : scaleIn[i];
      return std::make_unique<btStaticPlaneShape>(bt(glm::normalize(n)), 0);
    }
  }
  return nullptr;
}

void decompose(const glm::mat4& m, glm::vec3& pos, glm::quat& rot, glm::vec3& scale) {
  pos = glm::vec3(m[3]);
  glm::vec3 c0(m[0]), c1(m[1]), c2(m[2]);
  scale = {glm::length(c0), glm::length(c1), glm::length(c2)};
  // Whichever axis was mirrored, the sign goes to x and the rotation makes up for it: scale (1,
  // -1, 1) comes out as (-1, 1, 1) with a half turn about Z.
  if (glm::dot(glm::cross(c0, c1), c2) < 0) scale.x = -scale.x;  // a mirror keeps its rotation proper
  // An axis scaled to zero has no direction left, so the matching unit axis stands in for it.
  glm::mat3 r(scale.x != 0 ? c0 / scale.x : glm::vec3(1, 0, 0), scale.y != 0 ? c1 / scale.y : glm::vec3(0, 1, 0),
              scale.z != 0 ? c2 / scale.z : glm::vec3(0, 0, 1));
  rot = glm::normalize(glm::quat_cast(r));
}

}  // namespace engine::physics_detail
