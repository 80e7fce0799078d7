/*
 * Keeps a trail's points in time order: expired ones leave at the front, new ones join at the
 * back.
 */
#include "render/trail_renderer.h"

#include <glm/geometric.hpp>

#include "core/world.h"
#include "scene/object.h"
#include "scene/transform.h"

namespace engine {

void TrailRenderer::onAfterFrame() { record(world().time().time); }

void TrailRenderer::record(double now) {
  while (!points_.empty() && now - points_.front().time > static_cast<double>(time)) points_.pop_front();
  // Tested after the expiry, so a trail that stops emitting still runs out.
  if (!emitting) return;
  const glm::vec3 p = transform().position();
  if (points_.empty() || glm::distance(points_.back().position, p) >= minVertexDistance)
    points_.push_back({p, now});
}

}  // namespace engine
