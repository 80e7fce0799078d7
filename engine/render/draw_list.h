#pragma once
// One camera's share of a frame, ready for the GPU: what survives culling, solid things batched
// by material and mesh (one instanced draw each), see-through things and effects far to near.

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "render/renderable.h"

namespace engine {

class Camera;
struct CombinedMesh;

// A view to build for: its matrices, eye and which layers it draws.
struct ViewSetup {
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  int cullingMask = -1;
  const Camera* camera = nullptr;   // for renderables meant for one camera
  bool shadowCasters = false;       // a shadow pass: casters only, no see-through things
  // Round shapes whose bounds lie further than this from `eye` are drawn coarse: their detail
  // is a pixel or two there.
  glm::vec3 eye{0.0f};
  float coarseBeyond = std::numeric_limits<float>::infinity();
};

// Consecutive instances sharing mesh and material, drawn by one call.
struct DrawBatch {
  MeshShape mesh = MeshShape::Box;
  const CombinedMesh* combined = nullptr;  // instead of `mesh` when set
  const Material* material = nullptr;
  MeshDetail detail = MeshDetail::Fine;
  std::uint32_t first = 0;  // into DrawList::matrices
  std::uint32_t count = 0;
};

// A see-through thing: an object (a batch of one) or an effect (index into the effect list).
struct TransparentDraw {
  float depth = 0;            // along the view direction; drawn largest first
  DrawBatch object;           // count 0 when this is an effect
  std::uint32_t effect = 0;
};

struct DrawList {
  std::vector<glm::mat4> matrices;
  std::vector<DrawBatch> opaque;
  std::vector<TransparentDraw> transparent;
  std::size_t culled = 0;
  void clear();
  // GPU draw calls this list takes.
  std::size_t drawCalls() const { return opaque.size() + transparent.size(); }
};

// Culls `items` against the view and fills `out` (cleared first). Effects are added after, with
// addEffect, and the see-through part sorted by finish().
void buildDrawList(const ViewSetup& view, std::span<const Renderable> items, DrawList& out);
// Adds a see-through effect centred at `centre` to be sorted with the see-through objects.
void addEffect(const ViewSetup& view, DrawList& out, std::uint32_t effectIndex, const glm::vec3& centre);
// Sorts the see-through part far to near (ties keep their order).
void finishDrawList(DrawList& out);

}  // namespace engine
