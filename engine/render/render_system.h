#pragma once
// The drawing concern in the frame: at the frame's drawing step it plans the frame (CPU) and,
// when the window has given it a GPU renderer, draws it. Headless runs plan nothing and draw
// nothing; effects still simulate, since they are components.

#include <memory>
#include <typeindex>

#include <glm/vec2.hpp>

#include "core/subsystem.h"
#include "render/frame_plan.h"

namespace engine {

class World;
class GlRenderer;

class RenderSystem : public Subsystem {
 public:
  explicit RenderSystem(World& world);
  ~RenderSystem() override;

  // Teaches the renderer a component type that draws meshes.
  void addGatherer(std::type_index type, RenderableGatherer g) { planner_.addGatherer(type, std::move(g)); }
  // Debug lines drawn over the scene while a source is set.
  void setDebugLines(DebugLineSource source) { planner_.setDebugLines(std::move(source)); }

  // The window hands over its renderer once it has a GL context, and takes it back before the
  // context goes.
  void attach(std::unique_ptr<GlRenderer> gpu);
  std::unique_ptr<GlRenderer> detach();
  GlRenderer* gpu() const { return gpu_.get(); }

  // Drawable size in pixels.
  void setScreenSize(glm::ivec2 pixels) { screen_ = pixels; }
  glm::ivec2 screenSize() const { return screen_; }

  // Shadows as the graphics quality level asks.
  void setQuality(RenderQuality q) { planner_.setQuality(q); }

  // Plans the frame without drawing it (benchmarks, tests, the overlay's figures).
  const FramePlan& plan();
  const FramePlan& lastPlan() const { return plan_; }

  void draw() override;

 private:
  World& world_;
  FramePlanner planner_;
  FramePlan plan_;
  std::unique_ptr<GlRenderer> gpu_;
  glm::ivec2 screen_{1280, 720};
};

}  // namespace engine
