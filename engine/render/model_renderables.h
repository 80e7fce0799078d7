#pragma once
// How the model concern's Renderer becomes renderables: its shape fitted to its size and
// centre, one per material entry that shows (see the .cpp for which).

#include <vector>

#include <glm/mat4x4.hpp>

#include "render/renderable.h"

namespace engine {

class Renderer;

// The shape's mesh and the matrix that takes it from mesh space into the object's space.
MeshShape meshOf(const Renderer& r);
glm::mat4 shapeMatrix(const Renderer& r);
// Appends what `r` draws (nothing when it has no usable material).
void gatherRenderer(const Renderer& r, std::vector<Renderable>& out);

}  // namespace engine
