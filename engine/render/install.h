#pragma once
// The drawing concern's entry point: Camera, Light, RenderSettings, ParticleEmitter and
// TrailRenderer, and the render subsystem (which draws once a window attaches a GPU renderer).

namespace engine {

class World;

void installRender(World& world);

}  // namespace engine
