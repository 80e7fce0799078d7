#pragma once
// The base of every collider: solid or trigger, with a centre offset on its object. A
// collider moves with the nearest enabled RigidBody on its object or an ancestor; without one
// it is static and follows its transform when code moves it.

#include <cstddef>
#include <string>

#include <glm/vec3.hpp>

#include "reflect/reflector.h"
#include "scene/component.h"

namespace engine {

class RigidBody;
class MeshCollider;
namespace physics_detail {
struct ColliderSlot;
}

// What physics needs to build a collider's shape, in the collider object's own units (scale
// is applied when the shape is built).
struct ShapeDesc {
  enum class Kind { Box, Sphere, Capsule, Mesh, Plane };
  Kind kind = Kind::Box;
  glm::vec3 size{1.0f};     // box: full size
  float radius = 0.5f;      // sphere, capsule
  float height = 2.0f;      // capsule: full height, caps included
  int direction = 1;        // capsule axis: 0 = X, 1 = Y, 2 = Z
  glm::vec3 normal{0.0f, 1.0f, 0.0f};  // plane: the side it faces
  const MeshCollider* mesh = nullptr;
  unsigned meshVersion = 0;  // with the counts, tells physics a mesh changed
  size_t vertexCount = 0, indexCount = 0;
  friend bool operator==(const ShapeDesc&, const ShapeDesc&) = default;
};

class Collider : public Component {
 public:
  // The pose sync visits the components of a moved object only if one of them is a collider or body.
  static constexpr bool kFollowsMoves = true;
  bool isTrigger = false;
  glm::vec3 center{0.0f};

  static void reflect(Reflector<Collider>& r) {
    r.field("isTrigger", &Collider::isTrigger);
    r.field("center", &Collider::center);
  }

  // The shape this collider stands for.
  virtual ShapeDesc shape() const = 0;
  // Empty when the fields make a usable shape; otherwise "field: what is wrong".
  virtual std::string checkFields() const = 0;
  // The character controller is a collider that code moves, never a trigger.
  virtual bool isCharacter() const { return false; }

  // The body this collider moves with, or null when it is static.
  RigidBody* attachedRigidBody() const;
  // True while the collider takes part in the simulation (enabled, active, valid fields).
  bool inSimulation() const { return slot_ != nullptr; }
  // The object that learns of this collider's contacts besides its own: the body's object.
  Object& reportObject() const;

  void onWake() override;
  void onEnable() override;
  void onDisable() override;

  // --- Physics bookkeeping. ---
  physics_detail::ColliderSlot* slot() const { return slot_; }
  void setSlot(physics_detail::ColliderSlot* s) { slot_ = s; }

 private:
  physics_detail::ColliderSlot* slot_ = nullptr;
  bool invalid_ = false;
};

}  // namespace engine
