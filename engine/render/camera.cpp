/*
 * Turns a camera's pose and settings into a view matrix, a projection matrix and a pixel
 * rectangle. Everything is worked out from the current fields on each call, and limits are applied
 * to local copies, so the fields keep what was set.
 */
#include "render/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "scene/object.h"
#include "scene/transform.h"

namespace engine {

glm::mat4 viewFromPose(const glm::vec3& position, const glm::quat& rotation) {
  // The inverse of the camera's rigid pose; scale never distorts a view.
  glm::mat4 inv = glm::mat4_cast(glm::conjugate(glm::normalize(rotation)));
  // The translation is applied to a point first, then the rotation. An unrotated camera at z = -10
  // puts the world origin at view z = +10, in front of it.
  return glm::translate(inv, -position);
}

glm::mat4 Camera::viewMatrix() const {
  const Transform& t = object().transform();
  return viewFromPose(t.position(), t.rotation());
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
  // Bad data (zero or negative clip planes) would give a degenerate matrix; keep it drawable.
  const float n = std::max(nearClip, 1e-4f);
  // Far must stay beyond near, or the depth range has no length: near 0.3 with far 0.1 gives far
  // 0.301.
  const float f = std::max(farClip, n + 1e-3f);
  const float a = aspect > 0 ? aspect : 1.0f;
  if (projection == Projection::Orthographic) {
    const float h = std::max(orthographicSize, 1e-4f);
    // A size of 5 at aspect 2 shows 20 units across and 10 up.
    return glm::orthoLH_NO(-h * a, h * a, -h, h, n, f);
  }
  const float fov = std::clamp(fieldOfView, 1e-2f, 179.0f);
  return glm::perspectiveLH_NO(glm::radians(fov), a, n, f);
}

glm::ivec4 Camera::pixelViewport(int screenWidth, int screenHeight) const {
  const float x0 = std::clamp(viewportRect.x, 0.0f, 1.0f);
  const float y0 = std::clamp(viewportRect.y, 0.0f, 1.0f);
  const float x1 = std::clamp(viewportRect.x + viewportRect.z, 0.0f, 1.0f);
  const float y1 = std::clamp(viewportRect.y + viewportRect.w, 0.0f, 1.0f);
  // Edges are rounded, not sizes, so neighbouring views meet without a gap: on a screen 101 wide,
  // two halves cover 0 to 51 and 51 to 101.
  const int px0 = static_cast<int>(std::lround(x0 * static_cast<float>(screenWidth)));
  const int py0 = static_cast<int>(std::lround(y0 * static_cast<float>(screenHeight)));
  const int px1 = static_cast<int>(std::lround(x1 * static_cast<float>(screenWidth)));
  const int py1 = static_cast<int>(std::lround(y1 * static_cast<float>(screenHeight)));
  return {px0, py0, std::max(0, px1 - px0), std::max(0, py1 - py0)};
}

}  // namespace engine
