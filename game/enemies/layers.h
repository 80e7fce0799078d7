#pragma once
// Layers the enemies' content relies on.

namespace ironshift {

// Detection volumes: they sense the player but are no target, so bullets fly through them
// (the layer that keeps a robot from shooting its own sensor).
inline constexpr int kSensorLayer = 2;

}  // namespace ironshift
