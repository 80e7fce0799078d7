#pragma once
// A ribbon left behind a moving object (nitro trails, missile smoke, sword swipes): the
// object's recent positions, each kept `time` seconds, drawn as a camera-facing strip that
// narrows and fades from the object back.

#include <deque>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "reflect/reflector.h"
#include "scene/component.h"

namespace engine {

struct TrailPoint {
  glm::vec3 position{0.0f};
  double time = 0;  // game time it was laid down
};

class TrailRenderer : public Component {
 public:
  float time = 0.5f;  // seconds a point lasts
  float startWidth = 0.4f;
  float endWidth = 0.0f;
  glm::vec4 startColor{1.0f};
  glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
  float minVertexDistance = 0.1f;  // a new point only after moving this far
  bool emitting = true;
  bool additive = true;

  void Clear() { points_.clear(); }
  // Oldest first.
  const std::deque<TrailPoint>& points() const { return points_; }
  // Lays a point at the object's position if it moved enough, and drops expired points.
  void record(double now);

  // A trail switched back on starts fresh rather than joining where it was switched off.
  void onEnable() override { points_.clear(); }
  void onAfterFrame() override;

  static void reflect(Reflector<TrailRenderer>& r) {
    r.field("time", &TrailRenderer::time);
    r.field("startWidth", &TrailRenderer::startWidth);
    r.field("endWidth", &TrailRenderer::endWidth);
    r.field("startColor", &TrailRenderer::startColor);
    r.field("endColor", &TrailRenderer::endColor);
    r.field("minVertexDistance", &TrailRenderer::minVertexDistance);
    r.field("emitting", &TrailRenderer::emitting);
    r.field("additive", &TrailRenderer::additive);
    r.op("Clear", &TrailRenderer::Clear);
  }

 private:
  std::deque<TrailPoint> points_;
};

}  // namespace engine
