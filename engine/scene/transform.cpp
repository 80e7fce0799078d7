/*
 * Derives world placement from local position, rotation and scale by recursing through the parents
 * on each call. Nothing is cached, so there is no stale state to refresh, but the cost grows with
 * depth. World setters convert into the parent's space and store local values, then call
 * changed(), which reports a move at most once until the flag is cleared.
 */
#include "scene/transform.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "core/world.h"
#include "scene/object.h"

namespace engine {

glm::quat eulerToQuat(const glm::vec3& d) {
  glm::vec3 r = glm::radians(d);
  glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  // Quaternion products act right to left; quatToEuler relies on exactly this order.
  return glm::normalize(qy * qx * qz);
}

glm::vec3 quatToEuler(const glm::quat& qIn) {
  // Inverse of Y * X * Z: read the angles off the rotation matrix.
  glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
  float sx = -m[2][1];  // row 1, column 2
  // Rounding can push the value slightly past 1, where asin gives NaN.
  sx = std::fmax(-1.0f, std::fmin(1.0f, sx));
  float x = std::asin(sx);
  float y, z;
  // Near 90 degrees of X, Y and Z turn about the same line and cannot be told apart. Z is then set
  // to 0 and Y takes the whole turn: (90, 30, 10) comes back as (90, 20, 0).
  if (std::fabs(sx) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  auto wrap = [](float deg) {
    // fmod keeps the sign, so -90 needs the added turn to become 270.
    deg = std::fmod(deg, 360.0f);
    return deg < 0 ? deg + 360.0f : deg;
  };
  return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

glm::vec3 Transform::localEulerAngles() const { return quatToEuler(localRotation_); }
void Transform::setLocalEulerAngles(const glm::vec3& d) {
  localRotation_ = eulerToQuat(d);
  changed();
}

void Transform::noteMoved() {
  // Returning with moved_ unset lets a later change be reported once tracking applies.
  if (!owner_.live() || !owner_.world().tracksMoves()) return;
  moved_ = true;
  owner_.world().noteMoved(owner_);
}

glm::mat4 Transform::localMatrix() const {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
  m *= glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

glm::mat4 Transform::localToWorld() const {
  const Object* p = owner_.parent();
  return p ? p->transform().localToWorld() * localMatrix() : localMatrix();
}

glm::mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

glm::vec3 Transform::position() const {
  const Object* p = owner_.parent();
  // The object's own rotation and scale do not move its origin, so the parent's matrix is enough.
  return p ? glm::vec3(p->transform().localToWorld() * glm::vec4(localPosition_, 1.0f)) : localPosition_;
}

void Transform::setPosition(const glm::vec3& w) {
  const Object* p = owner_.parent();
  localPosition_ = p ? glm::vec3(p->transform().worldToLocal() * glm::vec4(w, 1.0f)) : w;
  changed();
}

glm::quat Transform::rotation() const {
  const Object* p = owner_.parent();
  return p ? p->transform().rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(const glm::quat& w) {
  const Object* p = owner_.parent();
  // World is parent times local, so the parent's inverse goes on the left.
  localRotation_ = glm::normalize(p ? glm::inverse(p->transform().rotation()) * w : w);
  changed();
}

glm::vec3 Transform::eulerAngles() const { return quatToEuler(rotation()); }
void Transform::setEulerAngles(const glm::vec3& d) { setRotation(eulerToQuat(d)); }

glm::vec3 Transform::lossyScale() const {
  const Object* p = owner_.parent();
  // Multiplied per axis without regard to rotation, so it is inexact under a rotated, unevenly
  // scaled parent.
  return p ? p->transform().lossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::transformPoint(const glm::vec3& pt) const {
  return glm::vec3(localToWorld() * glm::vec4(pt, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& pt) const {
  return glm::vec3(worldToLocal() * glm::vec4(pt, 1.0f));
}

void Transform::translate(const glm::vec3& delta, Space space) {
  // transformDirection only rotates, so delta stays in world units whatever the scale.
  setPosition(position() + (space == Space::Self ? transformDirection(delta) : delta));
}

void Transform::rotate(const glm::vec3& euler, Space space) {
  glm::quat q = eulerToQuat(euler);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (space == Space::Self) setLocalRotation(localRotation_ * q);
  else setRotation(q * rotation());
}

void Transform::rotate(const glm::vec3& axis, float degrees, Space space) {
  glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  if (space == Space::Self) setLocalRotation(localRotation_ * q);
  else setRotation(q * rotation());
}

void Transform::rotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
  glm::quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  // Turning (1, 0, 0) by 90 degrees about Y around the origin gives (0, 0, -1).
  setPosition(point + q * (position() - point));
  setRotation(q * rotation());
}

void Transform::lookAt(const glm::vec3& target, const glm::vec3& up) {
  glm::vec3 dir = target - position();
  // A target at the object's own position gives no direction to normalize, so the rotation stays.
  if (glm::dot(dir, dir) < 1e-12f) return;
  dir = glm::normalize(dir);
  glm::vec3 u = up;
  // An up parallel to the view leaves the sideways axis undefined; with the default up this
  // happens when looking straight up or down.
  if (std::fabs(glm::dot(dir, glm::normalize(u))) > 0.9999f) u = glm::vec3(0, 0, 1);
  setRotation(glm::quatLookAtLH(dir, u));
}

}  // namespace engine
