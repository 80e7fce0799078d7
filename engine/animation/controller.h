#pragma once
// An animator controller: parameters, layers of states with clips, and the transitions
// between states on parameter conditions or exit time. Loaded from content/animation/*.json
// (the format is in content/animation/README.md); every name is checked at load.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "animation/clip.h"
#include "reflect/asset.h"

namespace engine {

enum class ParameterType { Bool, Float, Int, Trigger };

struct ParameterDef {
  std::string name;
  ParameterType type = ParameterType::Float;
  float number = 0;   // default of a float or int
  bool flag = false;  // default of a bool
};

enum class ConditionMode { Greater, Less, Equals, NotEquals, If, IfNot };

struct Condition {
  int parameter = -1;  // index into the controller's parameters
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;
};

struct Transition {
  int target = -1;  // state index in the same layer
  std::vector<Condition> conditions;
  bool hasExitTime = false;
  float exitTime = 0;  // normalized time of the source state
  float duration = 0;  // cross-fade, seconds of animator time
  float offset = 0;    // normalized time the target starts at
  bool toSelf = false; // any-state transitions only: may restart the state already playing
};

// Bits of what a clip moves on a part.
enum Channel : std::uint8_t { kPosition = 1, kRotation = 2, kScale = 4 };

struct AnimatorState {
  std::string name;
  std::shared_ptr<AnimationClip> clip;  // may be empty: a state that moves nothing
  float speed = 1;                      // negative plays the clip backwards
  std::vector<Transition> transitions;
  // Per clip track: the controller's part index; per clip curve: the parameter index.
  std::vector<int> trackPart;
  std::vector<int> curveParameter;

  float length() const { return clip ? clip->length : 1.0f; }
  bool loops() const { return clip && clip->loop; }
};

struct AnimatorLayer {
  std::string name;
  float weight = 1;
  int defaultState = 0;
  std::vector<AnimatorState> states;
  std::vector<Transition> anyState;  // checked before the current state's own

  int stateIndex(std::string_view name) const;
};

// A part some clip of the controller moves, and which of its channels.
struct AnimatedPart {
  std::string path;
  std::uint8_t channels = 0;
};

class AnimatorController : public Asset {
 public:
  std::vector<ParameterDef> parameters;
  std::vector<AnimatorLayer> layers;
  std::vector<AnimatedPart> parts;           // every part any of its clips moves
  std::vector<int> curveDrivenParameters;    // float parameters some clip curve drives

  int parameterIndex(std::string_view name) const;
};

const char* parameterTypeName(ParameterType t);

class World;
// Registers the loader of controller files; their clips load through the asset cache.
void registerControllerAssets(World& world);

}  // namespace engine
