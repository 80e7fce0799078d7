#pragma once
// A scale tween as a component of the object it scales: it eases the object's local scale to
// `to` over `time` seconds, goes on as its loop type says, and at the end of each pass calls
// the operation named `oncomplete` on the components of `oncompletetarget` (its own object
// when unset). It counts game time, or real time with `ignoreTimeScale`; it stands still while
// its object is inactive and ends with it. A new scale tween on an object replaces the one
// running there.

#include <cstdint>
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "core/handle.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "tween/ease.h"
#include "tween/loop_type.h"

namespace tween {

class ScaleTween : public engine::Component {
 public:
  glm::vec3 to{1.0f};
  float time = 1.0f;   // seconds per pass
  float delay = 0.0f;  // seconds before the first pass
  Ease ease = Ease::EaseOutExpo;
  LoopType loopType = LoopType::None;
  bool ignoreTimeScale = false;
  std::string oncomplete;  // an operation name; empty: none
  engine::Handle<engine::Object> oncompletetarget;

  // Passes finished so far (a ping-pong counts each way).
  int passes() const { return passes_; }

  void onFirstFrame() override;
  void onFrame() override;

  static void reflect(engine::Reflector<ScaleTween>& r) {
    r.field("to", &ScaleTween::to)
        .field("time", &ScaleTween::time)
        .field("delay", &ScaleTween::delay)
        .field("ease", &ScaleTween::ease)
        .field("loopType", &ScaleTween::loopType)
        .field("ignoreTimeScale", &ScaleTween::ignoreTimeScale)
        .field("oncomplete", &ScaleTween::oncomplete)
        .field("oncompletetarget", &ScaleTween::oncompletetarget);
  }

  // Takes the current scale as the start; called by scaleTo, or on the first frame for a
  // tween placed in a scene.
  void begin();

 private:
  void finishPass();

  glm::vec3 from_{1.0f};
  glm::vec3 end_{1.0f};  // where this pass goes (a ping-pong swaps the ends)
  double elapsed_ = 0;
  std::int64_t startFrame_ = -1;  // the frame it began in counts nothing
  bool begun_ = false;
  bool done_ = false;
  int passes_ = 0;
};

// What scaleTo is asked for: the axes left unset keep the scale they have.
struct ScaleTo {
  std::optional<float> x, y, z;
  float time = 1.0f;
  float delay = 0.0f;
  Ease ease = Ease::EaseOutExpo;
  LoopType loopType = LoopType::None;
  bool ignoreTimeScale = false;
  std::string oncomplete;
  engine::Object* oncompletetarget = nullptr;
};

// Starts a scale tween on `target`, stopping any scale tween already running there. Throws
// engine::Error, naming the object, when `oncomplete` names an operation no component of the
// completion target has, or when the time is negative.
ScaleTween& scaleTo(engine::Object& target, const ScaleTo& args);

// Stops every scale tween of `target` at the scale it has reached.
void stopScaleTweens(engine::Object& target);

}  // namespace tween
