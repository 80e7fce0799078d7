/*
 * Turns an object about the vertical only, by dropping the height difference before building the
 * rotation.
 */
#include "enemies/facing.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "scene/transform.h"

namespace ironshift {

void faceFlat(engine::Transform& t, const glm::vec3& point) {
  glm::vec3 to = point - t.position();
  to.y = 0;
  // Normalizing a near-zero vector would give NaN.
  if (glm::dot(to, to) < 1e-8f) return;
  t.setRotation(glm::quatLookAtLH(glm::normalize(to), glm::vec3(0, 1, 0)));
}

}  // namespace ironshift
