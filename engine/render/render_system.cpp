/*
 * Rebuilds one kept FramePlan in place and, when a renderer is attached, draws from it.
 */
#include "render/render_system.h"

#include "render/gl/gl_renderer.h"

namespace engine {

RenderSystem::RenderSystem(World& world) : world_(world) {}

// Defined here, where GlRenderer is a complete type, because destroying the unique_ptr needs it.
RenderSystem::~RenderSystem() = default;

void RenderSystem::attach(std::unique_ptr<GlRenderer> gpu) { gpu_ = std::move(gpu); }

std::unique_ptr<GlRenderer> RenderSystem::detach() { return std::move(gpu_); }

const FramePlan& RenderSystem::plan() {
  planner_.build(world_, screen_, plan_);
  return plan_;
}

void RenderSystem::draw() {
  if (!gpu_) return;
  plan();
  gpu_->render(plan_);
}

}  // namespace engine
