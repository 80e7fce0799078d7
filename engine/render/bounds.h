#pragma once
// Axis-aligned boxes and the view frustum test the renderer culls with.

#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

struct Aabb {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};

  glm::vec3 centre() const { return (min + max) * 0.5f; }
  glm::vec3 extent() const { return (max - min) * 0.5f; }
  // The box around this one after `m` (an affine transform), as tight as an AABB can be.
  Aabb transformed(const glm::mat4& m) const;
};

// The six planes of a view (from its view-projection matrix), pointing inwards.
class Frustum {
 public:
  explicit Frustum(const glm::mat4& viewProjection);
  // False only when the box lies wholly outside one plane (a box near a corner may pass).
  bool intersects(const Aabb& box) const;
  // False only when the sphere lies wholly outside one plane.
  bool intersects(const glm::vec3& centre, float radius) const;

 private:
  std::array<glm::vec4, 6> planes_;
};

}  // namespace engine
