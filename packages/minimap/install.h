#pragma once
// The minimap package's entry point: Minimap and MinimapMarker, and the markers' drawing.
// Needs the render concern installed first.

namespace engine {

class World;

void installMinimap(World& world);

}  // namespace engine
