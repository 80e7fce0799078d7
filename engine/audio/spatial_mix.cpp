#include "audio/spatial_mix.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine {

namespace {
float clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
}  // namespace

SpatialMix spatialMix(const ListenerPose& ears, const glm::vec3& at, float blend, float minDistance, float maxDistance) {
  const float b = clamp01(blend);
  if (b == 0.0f) return {};
  const glm::vec3 offset = at - ears.position;
  const float d = glm::length(offset);
  const float near = std::max(0.0f, std::isnan(minDistance) ? 0.0f : minDistance);
  const float far = std::isnan(maxDistance) ? near : std::max(near, maxDistance);
  float placed = 1.0f;
  if (d >= far) placed = d > near ? 0.0f : 1.0f;  // a zero-width range is a hard edge
  else if (d > near) placed = 1.0f - (d - near) / (far - near);
  // Right of the listener is positive; straight ahead, behind, or on top of it is centred.
  float side = 0.0f;
  if (d > 1e-4f) {
    const glm::vec3 r = glm::length(ears.right) > 1e-6f ? glm::normalize(ears.right) : glm::vec3(1, 0, 0);
    side = std::clamp(glm::dot(offset / d, r), -1.0f, 1.0f);
  }
  return {1.0f + (placed - 1.0f) * b, side * b};
}

PanBytes panBytes(float pan) {
  const float p = std::isnan(pan) ? 0.0f : std::clamp(pan, -1.0f, 1.0f);
  const float quarter = 0.7853981634f;  // pi / 4
  const float a = (p + 1.0f) * quarter;
  // sqrt(2) lifts the middle to full scale on both sides; the far side falls to 0.
  const auto byte = [](float v) { return static_cast<int>(std::lround(255.0f * std::clamp(v * 1.41421356f, 0.0f, 1.0f))); };
  return {byte(std::cos(a)), byte(std::sin(a))};
}

}  // namespace engine
