/*
 * Turns particles and trails into world-space triangle lists on the CPU, one EffectMesh for an
 * effect as one camera sees it. Both builders reset the mesh, record how to blend and texture it,
 * add the vertices and set the centre by which the draw list sorts it among see-through things. An
 * effect with nothing to show leaves the vertex list empty.
 */
#include "render/effects.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "render/particle_emitter.h"
#include "render/trail_renderer.h"
#include "scene/object.h"
#include "scene/transform.h"

namespace engine {

std::size_t buildParticleQuads(const ParticleEmitter& e, const glm::vec3& right, const glm::vec3& up, EffectMesh& out,
                               std::size_t budget) {
  out.vertices.clear();
  out.additive = e.additive;
  out.texture = e.texture;
  out.roundDot = e.texture.empty();
  out.centre = e.transform().position();
  const auto& all = e.particles();
  const std::size_t count = std::min(all.size(), budget);
  out.vertices.reserve(count * 6);
  glm::vec3 sum(0.0f);
  for (std::size_t i = 0; i < count; ++i) {
    // Over budget, the index steps evenly through the list: 10 particles with room for 4 take 0,
    // 2, 5 and 7.
    const Particle& p = all[count == all.size() ? i : i * all.size() / count];
    const float f = p.age / p.lifetime;
    const float h = 0.5f * e.sizeOf(p);
    const glm::vec4 c = e.colorAt(f);
    const glm::vec3 r = right * h, u = up * h;
    const EffectVertex a{p.position - r - u, {0, 0}, c}, b{p.position + r - u, {1, 0}, c};
    const EffectVertex d{p.position + r + u, {1, 1}, c}, g{p.position - r + u, {0, 1}, c};
    out.vertices.insert(out.vertices.end(), {a, b, d, a, d, g});
    sum += p.position;
  }
  // The mean of the drawn particles sorts better than the emitter's position, which stays as the
  // fallback when nothing is drawn.
  if (count > 0) out.centre = sum / static_cast<float>(count);
  return count;
}

void buildTrailRibbon(const TrailRenderer& t, double now, const glm::vec3& eye, EffectMesh& out) {
  out.vertices.clear();
  out.additive = t.additive;
  out.roundDot = false;
  out.texture.clear();
  // Newest first: the object itself, then the laid points back to the oldest.
  std::vector<TrailPoint> pts;
  pts.push_back({t.transform().position(), now});
  // Points almost on top of the last kept one are dropped, since the strip's direction comes from
  // the difference of neighbours.
  for (auto it = t.points().rbegin(); it != t.points().rend(); ++it)
    if (glm::distance(it->position, pts.back().position) > 1e-4f) pts.push_back(*it);
  out.centre = pts.front().position;
  if (pts.size() < 2) return;
  const float life = std::max(t.time, 1e-3f);
  glm::vec3 sum(0.0f);
  std::vector<EffectVertex> edge;  // two per point: left, right
  edge.reserve(pts.size() * 2);
  for (size_t i = 0; i < pts.size(); ++i) {
    // The oldest point has no successor, so it reuses the direction of the segment before it.
    const glm::vec3 along = i + 1 < pts.size() ? pts[i].position - pts[i + 1].position : pts[i - 1].position - pts[i].position;
    const glm::vec3 toEye = eye - pts[i].position;
    glm::vec3 side = glm::cross(along, toEye);
    const float len = glm::length(side);
    // The cross product vanishes when the eye lies on the trail's line; a fixed side avoids
    // dividing by zero.
    side = len > 1e-6f ? side / len : glm::vec3(0, 1, 0);
    const float f = std::clamp(static_cast<float>((now - pts[i].time) / life), 0.0f, 1.0f);
    const float half = 0.5f * (t.startWidth + (t.endWidth - t.startWidth) * f);
    const glm::vec4 c = t.startColor + (t.endColor - t.startColor) * f;
    edge.push_back({pts[i].position - side * half, {f, 0}, c});
    edge.push_back({pts[i].position + side * half, {f, 1}, c});
    sum += pts[i].position;
  }
  out.centre = sum / static_cast<float>(pts.size());
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    const EffectVertex &a = edge[2 * i], &b = edge[2 * i + 1], &c = edge[2 * i + 2], &d = edge[2 * i + 3];
    out.vertices.insert(out.vertices.end(), {a, b, d, a, d, c});
  }
}

}  // namespace engine
