/*
 * Turns the fields of each collider into a ShapeDesc and tells whether those fields can be used.
 * shape() copies values without judging them; checkFields returns an empty string when they are
 * fine and a message for the first problem otherwise. makeShape relies on these rules, as it
 * indexes meshes and normalizes normals without checking.
 */
#include "physics/shape_colliders.h"

#include <cmath>

#include <fmt/format.h>
#include <glm/geometric.hpp>

namespace engine {

namespace {

// NaN fails here as well as infinity, zero and negatives.
bool positive(float v) { return std::isfinite(v) && v > 0; }

}  // namespace

ShapeDesc BoxCollider::shape() const {
  ShapeDesc s;
  s.kind = ShapeDesc::Kind::Box;
  s.size = size;
  return s;
}

std::string BoxCollider::checkFields() const {
  if (!positive(size.x) || !positive(size.y) || !positive(size.z))
    return fmt::format("size must be above 0 on every axis (got [{}, {}, {}])", size.x, size.y, size.z);
  return {};
}

ShapeDesc SphereCollider::shape() const {
  ShapeDesc s;
  s.kind = ShapeDesc::Kind::Sphere;
  s.radius = radius;
  return s;
}

std::string SphereCollider::checkFields() const {
  if (!positive(radius)) return fmt::format("radius must be above 0 (got {})", radius);
  return {};
}

ShapeDesc CapsuleCollider::shape() const {
  ShapeDesc s;
  s.kind = ShapeDesc::Kind::Capsule;
  s.radius = radius;
  s.height = height;
  s.direction = direction;
  return s;
}

std::string CapsuleCollider::checkFields() const {
  if (!positive(radius)) return fmt::format("radius must be above 0 (got {})", radius);
  if (!positive(height)) return fmt::format("height must be above 0 (got {})", height);
  if (direction < 0 || direction > 2) return fmt::format("direction must be 0, 1 or 2 (got {})", direction);
  return {};
}

void MeshCollider::setMesh(std::vector<glm::vec3> v, std::vector<int> i) {
  vertices = std::move(v);
  indices = std::move(i);
  // A new mesh may have the same counts as the old one; the version is then what tells the two
  // descriptions apart.
  ++version_;
}

ShapeDesc MeshCollider::shape() const {
  ShapeDesc s;
  s.kind = ShapeDesc::Kind::Mesh;
  // Only a pointer: the triangles are read from this component when the shape is built, so it must
  // still exist then.
  s.mesh = this;
  s.meshVersion = version_;
  // The vectors are public, and resizing them directly leaves `version_` alone; the counts still
  // show that change.
  s.vertexCount = vertices.size();
  s.indexCount = indices.size();
  return s;
}

std::string MeshCollider::checkFields() const {
  // Empty needs its own test because 0 % 3 is 0.
  if (indices.empty() || indices.size() % 3 != 0)
    return fmt::format("indices must hold three per triangle (got {})", indices.size());
  // With 4 vertices the valid indices are 0 to 3; the first one outside is reported.
  for (size_t i = 0; i < indices.size(); ++i)
    if (indices[i] < 0 || static_cast<size_t>(indices[i]) >= vertices.size())
      return fmt::format("indices[{}] is {}, outside the {} vertices", i, indices[i], vertices.size());
  return {};
}

ShapeDesc PlaneCollider::shape() const {
  ShapeDesc s;
  s.kind = ShapeDesc::Kind::Plane;
  s.normal = normal;
  return s;
}

std::string PlaneCollider::checkFields() const {
  const bool finite = std::isfinite(normal.x) && std::isfinite(normal.y) && std::isfinite(normal.z);
  // The length need not be 1, as makeShape normalizes the result; it only has to be long enough to
  // give a direction.
  if (!finite || glm::length(normal) < 1e-6f)
    return fmt::format("normal must be a direction, not zero (got [{}, {}, {}])", normal.x, normal.y, normal.z);
  return {};
}

}  // namespace engine
