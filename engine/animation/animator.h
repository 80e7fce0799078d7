#pragma once
// Plays an animator controller on its object's model: keeps the parameters, runs each layer's
// state machine, poses the parts its clips name (paths below this object) and calls the clips'
// events on this object's components. The animation system advances it every frame (frame
// step 7) while it is enabled and its object active; disabling it stops it where it is and
// sends it back to its default states, keeping parameters set while it is off.
//
// Blending: every part channel a clip of the controller moves starts each frame from the pose
// the part had when the animator first bound it, then each layer blends its pose over the
// result by its weight (0: no effect, 1: replaces). A cross-fade blends the two states of a
// layer the same way. Float curves drive their parameter the same way from its default.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "animation/controller.h"
#include "core/handle.h"
#include "reflect/reflector.h"
#include "scene/component.h"

namespace engine {

class Animator : public Component {
 public:
  std::shared_ptr<AnimatorController> controller;
  float speed = 1;  // multiplies the frame time; negative counts as 0

  // --- Parameters. Unknown names and wrong types are logged once and ignored. ---
  // A trigger stays set until a transition that tests it is taken.
  void setTrigger(const std::string& name);
  void resetTrigger(const std::string& name);
  void setBool(const std::string& name, bool value);
  // A bool's value, or whether a trigger is still set.
  bool getBool(const std::string& name) const;
  void setFloat(const std::string& name, float value);
  float getFloat(const std::string& name) const;
  void setInteger(const std::string& name, int value);
  int getInteger(const std::string& name) const;
  bool hasParameter(const std::string& name) const;

  // --- Layers and states. ---
  int layerCount() const;
  void setLayerWeight(int layer, float weight);
  float layerWeight(int layer) const;
  // Jumps to a state now, ending any cross-fade. `layer` -1: the first layer that has it.
  void play(const std::string& state, int layer = -1, float normalizedTime = 0);
  // The state playing (during a cross-fade, the one being left), "" without a controller.
  const std::string& currentStateName(int layer = 0) const;
  // The state a cross-fade goes to, "" when none runs.
  const std::string& nextStateName(int layer = 0) const;
  // Passes over the current state's clip so far: 0.5 half way, 2.25 a quarter into the third.
  float normalizedTime(int layer = 0) const;
  bool isInTransition(int layer = 0) const;

  // Moves time on by `dt` seconds (times `speed`): state machines, poses, curves, events.
  void advance(float dt);

  void onEnable() override;
  void onDisable() override;

  static void reflect(Reflector<Animator>& r) {
    r.field("controller", &Animator::controller)
        .field("speed", &Animator::speed)
        .op("SetTrigger", &Animator::setTrigger)
        .op("ResetTrigger", &Animator::resetTrigger)
        .op("SetBool", &Animator::setBool)
        .op("GetBool", &Animator::getBool)
        .op("SetFloat", &Animator::setFloat)
        .op("GetFloat", &Animator::getFloat)
        .op("SetInteger", &Animator::setInteger)
        .op("GetInteger", &Animator::getInteger)
        .op("SetLayerWeight", &Animator::setLayerWeight)
        .op("Play", &Animator::playFromStart)
        .op("Play", &Animator::play)
        .op("GetLayerWeight", &Animator::layerWeight)
        .op("CurrentState", &Animator::currentStateName)
        .op("NextState", &Animator::nextStateName)
        .op("NormalizedTime", &Animator::normalizedTime)
        .op("IsInTransition", &Animator::isInTransition);
  }

 private:
  struct Param {
    float number = 0;
    int integer = 0;
    bool flag = false;  // bools and triggers
  };
  // One state being played: its progress in passes over the clip.
  struct Playing {
    int state = -1;
    double time = 0;      // normalized, only ever grows
    double before = 0;    // `time` before this frame's step
    bool fresh = true;    // not stepped yet: its start time counts for events
  };
  struct LayerRun {
    Playing current, next;
    bool fading = false;
    float fadeElapsed = 0, fadeDuration = 0;
    float weight = 0;
  };
  struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    std::uint8_t channels = 0;
  };
  struct Bound {
    Handle<Object> part;
    Pose rest;
  };
  struct PendingEvent {
    std::string function;
    Value argument;
    double at = 0;
  };

  void playFromStart(const std::string& state) { play(state, -1, 0); }
  // Whether there is a controller; (re)binds when `controller` was set or swapped.
  bool ready() const;
  void bind();
  void resetStates();
  // The parameter of that name and type, or null (logged once) when there is none.
  Param* param(const std::string& name, ParameterType type) const;
  void warnOnce(const std::string& key, const std::string& message) const;

  void stepPlaying(const AnimatorLayer& layer, Playing& p, float dt, bool events);
  int chooseTransition(const AnimatorLayer& layer, const LayerRun& run, bool& fromAny) const;
  bool conditionsHold(const Transition& t) const;
  bool exitReached(const AnimatorState& s, const Playing& p, float exitTime) const;
  void take(LayerRun& run, const Transition& t);
  void samplePlaying(const AnimatorLayer& layer, const Playing& p, std::vector<Pose>& poses, std::vector<float>& curves,
                     std::vector<std::uint8_t>& curveSet) const;
  void applyPose();
  void fireEvents();

  std::shared_ptr<AnimatorController> bound_;  // the controller the runtime was made for
  std::vector<Param> params_;
  std::vector<LayerRun> layers_;
  std::vector<Bound> parts_;
  std::vector<PendingEvent> events_;
  // Scratch buffers, kept to spare allocations every frame.
  std::vector<Pose> poseA_, poseB_, result_;
  std::vector<float> curveA_, curveB_, curveResult_;
  std::vector<std::uint8_t> curveSetA_, curveSetB_;
  mutable std::set<std::string> warned_;
};

}  // namespace engine
