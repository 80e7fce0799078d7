#pragma once
// Draws a planned frame with OpenGL 3.3 core (the ES 3.0 subset of it): shadow map, each
// camera's solid batches (instanced), see-through objects and effects far to near, then the
// UI. Made and destroyed while the window's GL context is current.

#include <cstddef>
#include <filesystem>
#include <memory>

namespace engine {

struct FramePlan;

struct GpuStats {
  std::size_t drawCalls = 0;
  std::size_t triangles = 0;
};

class GlRenderer {
 public:
  // Needs a current GL 3.3 context; throws Error when a shader does not build.
  explicit GlRenderer(std::filesystem::path contentDir);
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  void render(const FramePlan& plan);
  // Figures of the last frame drawn.
  const GpuStats& stats() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
