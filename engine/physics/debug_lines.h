#pragma once
// Line segments for debug views: collider wireframes, navigation mesh edges. The window draws
// them; tests count them.

#include <functional>

#include <glm/vec3.hpp>

namespace engine {

// Receives one segment from `a` to `b` in world space, with an RGB colour.
using DebugLineSink = std::function<void(const glm::vec3& a, const glm::vec3& b, const glm::vec3& colour)>;

}  // namespace engine
