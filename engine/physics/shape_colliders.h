#pragma once
// The collider shapes a scene declares: box, sphere, capsule, static triangle mesh and plane.

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "physics/collider.h"

namespace engine {

// A box of `size` (full extents) around `center`.
class BoxCollider : public Collider {
 public:
  glm::vec3 size{1.0f};
  static void reflect(Reflector<BoxCollider>& r) { r.base<Collider>().field("size", &BoxCollider::size); }
  ShapeDesc shape() const override;
  std::string checkFields() const override;
};

// A sphere of `radius` around `center`.
class SphereCollider : public Collider {
 public:
  float radius = 0.5f;
  static void reflect(Reflector<SphereCollider>& r) { r.base<Collider>().field("radius", &SphereCollider::radius); }
  ShapeDesc shape() const override;
  std::string checkFields() const override;
};

// A capsule of full `height` (caps included) along `direction` (0 = X, 1 = Y, 2 = Z).
class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  int direction = 1;
  static void reflect(Reflector<CapsuleCollider>& r) {
    r.base<Collider>()
        .field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .field("direction", &CapsuleCollider::direction);
  }
  ShapeDesc shape() const override;
  std::string checkFields() const override;
};

// A triangle mesh for level geometry; it never moves with a dynamic body. `indices` holds
// three vertex indices per triangle.
class MeshCollider : public Collider {
 public:
  std::vector<glm::vec3> vertices;
  std::vector<int> indices;
  static void reflect(Reflector<MeshCollider>& r) {
    r.base<Collider>().field("vertices", &MeshCollider::vertices).field("indices", &MeshCollider::indices);
  }
  // Replaces the mesh; physics rebuilds it before the next step.
  void setMesh(std::vector<glm::vec3> v, std::vector<int> i);
  // Bumped by setMesh, so physics knows the triangles changed.
  unsigned version() const { return version_; }
  ShapeDesc shape() const override;
  std::string checkFields() const override;

 private:
  unsigned version_ = 0;
};

// An endless flat ground through `center`, solid on the side `normal` (the object's own axes)
// faces. Like a mesh it is level geometry: it never moves with a dynamic body.
class PlaneCollider : public Collider {
 public:
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  static void reflect(Reflector<PlaneCollider>& r) { r.base<Collider>().field("normal", &PlaneCollider::normal); }
  ShapeDesc shape() const override;
  std::string checkFields() const override;
};

}  // namespace engine
