#pragma once
// The UI concern's entry point: widget types (RectTransform, Canvas, Image, Text, Button,
// Slider), the sprite loader and the UI subsystem.

namespace engine {

class World;

void installUi(World& world);

}  // namespace engine
