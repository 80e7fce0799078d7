#include "render/bounds.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace engine {

Aabb Aabb::transformed(const glm::mat4& m) const {
  // Arvo: the new extent is the old one through the absolute values of the linear part.
  const glm::vec3 c = glm::vec3(m * glm::vec4(centre(), 1.0f));
  const glm::vec3 e = extent();
  glm::vec3 ne(0.0f);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) ne[i] += std::abs(m[j][i]) * e[j];
  return {c - ne, c + ne};
}

Frustum::Frustum(const glm::mat4& vp) {
  // Gribb–Hartmann: each plane is the fourth row plus or minus one of the others.
  const glm::vec4 r0(vp[0][0], vp[1][0], vp[2][0], vp[3][0]);
  const glm::vec4 r1(vp[0][1], vp[1][1], vp[2][1], vp[3][1]);
  const glm::vec4 r2(vp[0][2], vp[1][2], vp[2][2], vp[3][2]);
  const glm::vec4 r3(vp[0][3], vp[1][3], vp[2][3], vp[3][3]);
  planes_ = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  for (auto& p : planes_) {
    const float len = glm::length(glm::vec3(p));
    if (len > 0) p /= len;
  }
}

bool Frustum::intersects(const Aabb& box) const {
  const glm::vec3 c = box.centre();
  const glm::vec3 e = box.extent();
  for (const auto& p : planes_) {
    const float r = e.x * std::abs(p.x) + e.y * std::abs(p.y) + e.z * std::abs(p.z);
    if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
  }
  return true;
}

bool Frustum::intersects(const glm::vec3& centre, float radius) const {
  for (const auto& p : planes_)
    if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
  return true;
}

}  // namespace engine
