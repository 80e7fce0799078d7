#include "navigation/nav_mesh_obstacle.h"

#include <cmath>

#include <fmt/format.h>

#include "core/world.h"
#include "log/log.h"
#include "navigation/nav_scene.h"
#include "navigation/navigation_world.h"
#include "scene/object.h"

namespace engine {

void NavMeshObstacle::reflect(Reflector<NavMeshObstacle>& r) {
  r.field("shape", &NavMeshObstacle::shape)
      .field("center", &NavMeshObstacle::center)
      .field("size", &NavMeshObstacle::size)
      .field("radius", &NavMeshObstacle::radius)
      .field("height", &NavMeshObstacle::height)
      .field("moveThreshold", &NavMeshObstacle::moveThreshold)
      .field("carveOnlyStationary", &NavMeshObstacle::carveOnlyStationary)
      .field("timeToStationary", &NavMeshObstacle::timeToStationary);
}

std::string NavMeshObstacle::checkFields() const {
  auto positive = [](float v) { return std::isfinite(v) && v > 0; };
  const int s = static_cast<int>(shape);
  if (s < 0 || s > 1) return fmt::format("shape must be 0 (box) or 1 (cylinder) (got {})", s);
  // Only the fields of the chosen shape are checked, so a cylinder may carry an unusable size.
  if (shape == Shape::Box && !(positive(size.x) && positive(size.y) && positive(size.z)))
    return fmt::format("size must be above 0 on every axis (got [{}, {}, {}])", size.x, size.y, size.z);
  if (shape == Shape::Cylinder && !positive(radius)) return fmt::format("radius must be above 0 (got {})", radius);
  if (shape == Shape::Cylinder && !positive(height)) return fmt::format("height must be above 0 (got {})", height);
  if (!(std::isfinite(moveThreshold) && moveThreshold >= 0))
    return fmt::format("moveThreshold must be 0 or more (got {})", moveThreshold);
  if (!(std::isfinite(timeToStationary) && timeToStationary >= 0))
    return fmt::format("timeToStationary must be 0 or more (got {})", timeToStationary);
  return {};
}

// Transforms the eight corners of the local box and takes their extremes, so a turned obstacle
// gets a larger, axis-aligned box. A cylinder is measured by the box around it.
void NavMeshObstacle::bounds(glm::vec3& lo, glm::vec3& hi) const {
  const glm::mat4 m = transform().localToWorld();
  const glm::vec3 half = shape == Shape::Box ? size * 0.5f : glm::vec3(radius, height * 0.5f, radius);
  lo = glm::vec3(1e30f);
  hi = glm::vec3(-1e30f);
  // Each bit of i picks the side on one axis: i = 5 has bits 1 and 4 set, giving +x, -y, +z.
  for (int i = 0; i < 8; ++i) {
    const glm::vec3 corner = center + glm::vec3((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y,
                                                (i & 4) ? half.z : -half.z);
    const glm::vec3 w(m * glm::vec4(corner, 1));
    lo = glm::min(lo, w);
    hi = glm::max(hi, w);
  }
}

void NavMeshObstacle::onWake() {
  std::string err = checkFields();
  if (!err.empty()) log::error("{}: NavMeshObstacle.{}", object().path(), err);
}

void NavMeshObstacle::onEnable() {
  invalid_ = !checkFields().empty();
  if (invalid_) return;
  if (auto* nav = world().system<NavigationWorld>()) nav->scene().addObstacle(*this);
}

void NavMeshObstacle::onDisable() {
  if (auto* nav = world().system<NavigationWorld>()) nav->scene().removeObstacle(*this);
}

}  // namespace engine
