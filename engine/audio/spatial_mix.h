#pragma once
// How a sound placed in the world is heard: its loudness falls with distance from the
// listener, and it sits left or right by its direction. Pure arithmetic, so the device and the
// silent backend hear the same thing.

#include <glm/vec3.hpp>

namespace engine {

// Where the ears are and which way they face.
struct ListenerPose {
  glm::vec3 position{0.0f};
  glm::vec3 forward{0.0f, 0.0f, 1.0f};
  glm::vec3 right{1.0f, 0.0f, 0.0f};
};

// What a placement does to a sound: a gain 0–1 and a pan from -1 (left) to 1 (right).
struct SpatialMix {
  float gain = 1.0f;
  float pan = 0.0f;
};

// Full loudness within `minDistance`, falling linearly to silence at `maxDistance`; panned
// by the sine of the angle off the listener's forward. `blend` 0 leaves the sound flat (a
// menu click), 1 places it fully, between mixes the two.
SpatialMix spatialMix(const ListenerPose& ears, const glm::vec3& at, float blend, float minDistance, float maxDistance);

// SDL_mixer's panning bytes (left, right; 255 each in the middle) for a pan, equal-power so a
// sound crossing the front keeps its loudness.
struct PanBytes {
  int left = 255;
  int right = 255;
};
PanBytes panBytes(float pan);

}  // namespace engine
