#pragma once
// Turning towards a point on the ground plane: ground enemies lean towards nothing, even when
// the player's form flies.

#include <glm/vec3.hpp>

namespace engine {
class Transform;
}

namespace ironshift {

// Turns `t` about the vertical to face `point`; no change when the point is straight above.
void faceFlat(engine::Transform& t, const glm::vec3& point);

}  // namespace ironshift
