#pragma once
// Geometry of particle effects and trails for one view, built on the CPU each frame (they face
// the camera) and drawn with blending after the solid scene.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

class ParticleEmitter;
class TrailRenderer;

struct EffectVertex {
  glm::vec3 position;
  glm::vec2 uv;
  glm::vec4 color;
};

// Triangles of one effect, and how to blend them.
struct EffectMesh {
  std::vector<EffectVertex> vertices;
  bool additive = false;
  bool roundDot = false;  // fade the quad to a soft disc (particles without a texture)
  std::string texture;
  glm::vec3 centre{0.0f};  // for far-to-near sorting
};

// Camera-facing quads for each live particle, at most `budget` of them (spread evenly over
// the particles, so a thinned effect keeps its shape); `right` and `up` are the view's world
// axes. Gives the number of quads made.
std::size_t buildParticleQuads(const ParticleEmitter& emitter, const glm::vec3& right, const glm::vec3& up,
                               EffectMesh& out, std::size_t budget = SIZE_MAX);
// A strip through the trail's points and its object's position, turned to face `eye`.
void buildTrailRibbon(const TrailRenderer& trail, double now, const glm::vec3& eye, EffectMesh& out);

}  // namespace engine
