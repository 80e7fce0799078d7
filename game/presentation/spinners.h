#pragma once
// Spinners and movers: pickups and gift boxes that turn, wheels that follow their tyre, a
// curve-driven swing, a mover along its own right axis, and a model that takes to the air
// above a height.

#include <vector>

#include <glm/vec2.hpp>

#include "animation/animator.h"
#include "core/handle.h"
#include "reflect/reflector.h"
#include "scene/component.h"

namespace ironshift {

// Turns about the world's up axis by `speed` degrees a second.
class Rotation : public engine::Component {
 public:
  float speed = 0;
  void onFrame() override;
  static void reflect(engine::Reflector<Rotation>& r) { r.field("speed", &Rotation::speed); }
};

// Turns about the world's z axis by -`speed` degrees a second (a wheel seen from the side).
class Rotation1 : public engine::Component {
 public:
  float speed = 500;
  void onFrame() override;
  static void reflect(engine::Reflector<Rotation1>& r) { r.field("speed", &Rotation1::speed); }
};

// Turns about the up axis by `curve`(time) × `speed` degrees each frame; tilts are levelled.
// The curve is a list of (time, value) keys, joined straight and held past its ends.
class Rotator : public engine::Component {
 public:
  std::vector<glm::vec2> curve;
  float speed = 0;
  void onFrame() override;
  static void reflect(engine::Reflector<Rotator>& r) {
    r.field("curve", &Rotator::curve).field("speed", &Rotator::speed).field("time", &Rotator::time_);
  }

 private:
  float time_ = 0;
};

// The curve's value at `t`: keys joined straight, held before the first and after the last;
// 0 with no keys. Keys are taken in the order given and must rise in time.
float evaluateCurve(const std::vector<glm::vec2>& keys, float t);

// Above a height of 11 the model takes to the air: it logs "EnterIn", enables `anim` and sets
// its trigger "air", every frame it stays up there.
class HieghtRotation : public engine::Component {
 public:
  engine::Handle<engine::Animator> anim;
  void onFrame() override;
  static void reflect(engine::Reflector<HieghtRotation>& r) { r.field("anim", &HieghtRotation::anim); }
};

// Copies `tire`'s world rotation onto its own object each frame.
class TireRotation : public engine::Component {
 public:
  engine::Handle<engine::Object> tire;
  void onFrame() override;
  static void reflect(engine::Reflector<TireRotation>& r) { r.field("tire", &TireRotation::tire); }
};

// Moves along its own right axis by `speed` units a second.
class NewBehaviourScript : public engine::Component {
 public:
  float speed = 0;
  void onFrame() override;
  static void reflect(engine::Reflector<NewBehaviourScript>& r) { r.field("speed", &NewBehaviourScript::speed); }
};

}  // namespace ironshift
