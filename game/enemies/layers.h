#pragma once
// Layers the enemies' content relies on.

namespace ironshift {

// Detection volumes: they sense the player but are no target, so bullets fly through them
// (the layer that keeps a robot from shooting its own sensor).
inline constexpr int kSensorLayer = 2;

// A tank's hit volume is a trigger (the robot's feet crush it, the player's missiles meet it as
// one) round a solid hull that what rolls or drives into it meets; on this layer the
// weapon-effects shots that list it in their trigger layers (the mech's) take it for a body.
inline constexpr int kArmourLayer = 3;

}  // namespace ironshift
