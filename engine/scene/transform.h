#pragma once
// Position, rotation and scale of an object, local to its parent. +Z is forward, +Y up, +X
// right; angles in data and in the Euler helpers are degrees, applied Z, then X, then Y.

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Object;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(Object& owner) : owner_(owner) {}

  const glm::vec3& localPosition() const { return localPosition_; }
  const glm::quat& localRotation() const { return localRotation_; }
  const glm::vec3& localScale() const { return localScale_; }
  void setLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    changed();
  }
  void setLocalRotation(const glm::quat& r) {
    localRotation_ = glm::normalize(r);
    changed();
  }
  void setLocalScale(const glm::vec3& s) {
    localScale_ = s;
    changed();
  }
  glm::vec3 localEulerAngles() const;
  void setLocalEulerAngles(const glm::vec3& degrees);

  glm::vec3 position() const;
  void setPosition(const glm::vec3& world);
  glm::quat rotation() const;
  void setRotation(const glm::quat& world);
  glm::vec3 eulerAngles() const;
  void setEulerAngles(const glm::vec3& degrees);
  glm::vec3 lossyScale() const;

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

  glm::mat4 localMatrix() const;
  glm::mat4 localToWorld() const;
  glm::mat4 worldToLocal() const;
  glm::vec3 transformPoint(const glm::vec3& p) const;
  glm::vec3 inverseTransformPoint(const glm::vec3& p) const;
  glm::vec3 transformDirection(const glm::vec3& d) const { return rotation() * d; }
  glm::vec3 inverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }

  // Moves by `delta`, measured along this object's own axes or the world's.
  void translate(const glm::vec3& delta, Space space = Space::Self);
  // Rotates by Euler angles (degrees) about its own axes or the world's.
  void rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
  void rotate(const glm::vec3& axis, float degrees, Space space = Space::Self);
  // Turns around a world point about a world axis, moving and rotating together.
  void rotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
  // Points forward at a world point, keeping `up` as near up as it can.
  void lookAt(const glm::vec3& target, const glm::vec3& up = glm::vec3(0, 1, 0));

  Object& object() const { return owner_; }

  // --- Engine bookkeeping. ---
  // Once per change of this transform (or its place in the tree) while the world keeps track
  // of moves, the world hears of it (see World::takeMoved); the flag clears when it is taken.
  void markMoved() { changed(); }
  void clearMoved() { moved_ = false; }

 private:
  void changed() {
    if (!moved_) noteMoved();
  }
  void noteMoved();

  Object& owner_;
  bool moved_ = false;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
};

// Euler angles (degrees, Z then X then Y) to a rotation and back.
glm::quat eulerToQuat(const glm::vec3& degrees);
glm::vec3 quatToEuler(const glm::quat& q);

}  // namespace engine
