#pragma once
// Merges the static parts under it into one mesh per material on its first frame, so a
// building of twenty boxes costs the renderer one item and one draw per material instead of
// twenty. The merged child renderers are disabled; the merged meshes move with this object.
// Parts that move on their own afterwards should not sit under one.

#include <memory>
#include <vector>

#include "model/material.h"
#include "reflect/reflector.h"
#include "render/combined_mesh.h"
#include "render/renderable.h"
#include "scene/component.h"

namespace engine {

class CombineChildren : public Component {
 public:
  // Kept for scenes that set it: the merged meshes are indexed triangle lists either way,
  // which is what the GPU side draws.
  bool generateTriangleStrips = true;

  void onFirstFrame() override { Combine(); }
  // Merges the enabled renderers of the active children and below (not its own object's);
  // running it again merges what has been added or enabled since.
  void Combine();

  struct Part {
    std::shared_ptr<Material> material;
    std::shared_ptr<const CombinedMesh> mesh;
    int layer = 0;
    bool castShadows = true;
  };
  const std::vector<Part>& parts() const { return parts_; }
  // How many child renderers it has taken over.
  std::size_t mergedCount() const { return merged_; }

  // What it draws: one renderable per merged mesh, placed by this object.
  void gather(std::vector<Renderable>& out) const;

  static void reflect(Reflector<CombineChildren>& r) {
    r.field("generateTriangleStrips", &CombineChildren::generateTriangleStrips);
    r.op("Combine", &CombineChildren::Combine);
  }

 private:
  std::vector<Part> parts_;
  std::size_t merged_ = 0;
};

}  // namespace engine
