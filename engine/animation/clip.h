#pragma once
// An animation clip: keys that move named parts of a model over time, float curves that drive
// animator parameters, and events that call an operation at a clip time. Loaded from
// content/animation/*.json (the format is in content/animation/README.md).

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "reflect/asset.h"
#include "reflect/value.h"

namespace engine {

template <typename T>
struct Key {
  float time = 0;
  T value{};
};

// The keys of one part: any of position, rotation and scale, each sorted by time.
struct PartTrack {
  std::string path;  // below the animator's object ("Body/Arm"); empty for the object itself
  std::vector<Key<glm::vec3>> position;
  std::vector<Key<glm::quat>> rotation;
  std::vector<Key<glm::vec3>> scale;
};

// Keys of a float parameter the clip drives while it plays ("WalkSpeed").
struct FloatCurve {
  std::string parameter;
  std::vector<Key<float>> keys;
};

// At `time`, call `function` (with `argument` unless it is none) on the animator's object.
struct ClipEvent {
  float time = 0;
  std::string function;
  Value argument;  // none, int, float, string or bool
};

class AnimationClip : public Asset {
 public:
  float length = 1;   // seconds, > 0
  bool loop = false;  // looping clips wrap; others hold their last pose
  std::vector<PartTrack> tracks;
  std::vector<FloatCurve> curves;
  std::vector<ClipEvent> events;  // sorted by time
};

// Keys interpolated linearly (rotations spherically, the short way); held before the first key
// and after the last. At least one key.
glm::vec3 sampleKeys(const std::vector<Key<glm::vec3>>& keys, float time);
glm::quat sampleKeys(const std::vector<Key<glm::quat>>& keys, float time);
float sampleKeys(const std::vector<Key<float>>& keys, float time);

class World;
// Registers the loader of clip files.
void registerClipAssets(World& world);

}  // namespace engine
