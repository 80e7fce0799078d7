#pragma once
// Everything the GPU needs for one frame, worked out on the CPU: the cameras in draw order
// with their culled and batched lists, the shadow caster list, effect geometry, the UI list.
// Building it needs no GL context, so benchmarks and tests run it headless.

#include <functional>
#include <limits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "render/draw_list.h"
#include "render/effects.h"
#include "render/render_settings.h"
#include "render/renderable.h"
#include "ui/draw_list.h"

namespace engine {

class World;
class Camera;
class Light;
class Component;

struct CameraPass {
  const Camera* camera = nullptr;
  ViewSetup view;
  glm::ivec4 viewport{0};  // pixels, from the bottom-left
  glm::vec3 eye{0.0f};
  glm::vec4 clearColor{0.0f};
  int clearFlags = 0;
  bool fog = true;
  DrawList list;
};

struct ShadowPlan {
  bool enabled = false;
  glm::mat4 lightViewProjection{1.0f};
  DrawList casters;
};

// The light the scene is lit by (a default sun when it has none).
struct SunLight {
  glm::vec3 direction{0.3f, -1.0f, 0.4f};  // where the light travels
  glm::vec3 color{1.0f};                   // colour × intensity
  bool shadows = false;
  float shadowStrength = 0.8f;
  float shadowBias = 0.002f;
};

// A segment of a debug view (collider wireframes), drawn over the solid scene.
struct DebugLine {
  glm::vec3 a{0.0f}, b{0.0f};
  glm::vec3 colour{1.0f};
};
using DebugLineSource = std::function<void(std::vector<DebugLine>&)>;

// What the graphics quality level asks of the frame: whether shadows are cast, how far out (a
// share of the scene's own shadow distance) and how sharp, the share of the window's pixels the
// scene is drawn at (the UI always gets all of them), the most particles drawn, multisampling,
// whether round shapes are cut coarse everywhere, and else how far out they stay fine.
struct RenderQuality {
  bool shadows = true;
  float shadowDistanceScale = 1.0f;
  int shadowMapSize = 2048;
  float resolutionScale = 1.0f;
  std::size_t particleBudget = 4096;
  int msaaSamples = 0;  // 0: none
  bool coarseMeshes = false;  // round shapes drawn coarse in the main views too
  float coarseBeyond = std::numeric_limits<float>::infinity();  // metres from the eye
};

struct FramePlan {
  glm::ivec2 screen{0};
  RenderLook look;
  SunLight sun;
  std::vector<Renderable> renderables;
  std::vector<CameraPass> passes;  // in draw order
  ShadowPlan shadow;
  std::vector<EffectMesh> effects;  // referenced by the passes' see-through lists
  std::vector<DrawItem> ui;         // drawn over everything, in order
  std::vector<DebugLine> debugLines;
  RenderQuality quality;

  // Draw calls the plan takes on the GPU (scene, shadows, effects; UI items one each).
  std::size_t drawCalls() const;
};

// Turns a component that draws meshes into renderables (the model concern's renderers, the
// minimap's markers). It is called for enabled components on active objects only.
using RenderableGatherer = std::function<void(Component&, std::vector<Renderable>&)>;

// The quality of each level of the quality settings (0 lowest); levels past the table take
// its last row.
RenderQuality renderQualityForLevel(int level);

class FramePlanner {
 public:
  void setQuality(RenderQuality q) { quality_ = q; }
  const RenderQuality& quality() const { return quality_; }
  void addGatherer(std::type_index type, RenderableGatherer g) { gatherers_[type] = std::move(g); }
  // Lines to draw over the scene each frame while set (the overlay's physics view); empty: none.
  void setDebugLines(DebugLineSource source) { debugSource_ = std::move(source); }
  // Builds the frame of `world` for a screen of that many pixels into `out`.
  void build(World& world, glm::ivec2 screen, FramePlan& out);

 private:
  std::unordered_map<std::type_index, RenderableGatherer> gatherers_;
  DebugLineSource debugSource_;
  std::vector<const class ParticleEmitter*> emitters_;
  std::vector<const class TrailRenderer*> trails_;
  std::vector<const Camera*> cameras_;
  RenderQuality quality_;
};

// The light's view-projection for a shadow map covering the camera's view out to `distance`,
// snapped to whole texels of a map `mapSize` wide so shadows do not shimmer as it moves.
glm::mat4 fitShadow(const glm::mat4& cameraView, const glm::mat4& cameraProjection, float distance,
                    const glm::vec3& lightDirection, int mapSize);

}  // namespace engine
