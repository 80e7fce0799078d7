#pragma once
// The robot's third-person camera: it follows behind and above its target, eases towards its
// place (so a shake shows before it settles), and orbits about the target when the player drags
// the trackpad or the mouse.

#include <string>

#include "core/handle.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "ui/pointer.h"

namespace ironshift {

class RobotFollowCamera : public engine::Component {
 public:
  engine::Handle<engine::Object> target;
  float distance = 22;
  float height = 9;
  float lookHeight = 3;
  float orbitSpeed = 3;  // degrees per unit of the look axes
  float follow = 8;      // how fast it closes on its place, per second
  float yaw = 0;         // degrees about the target, 0 behind a target facing +Z
  std::string lookAxis = "Look X";

  // Where the camera wants to be for the current yaw.
  glm::vec3 placeFor(const glm::vec3& targetPosition) const;
  void snap();

  void onFirstFrame() override;
  void onAfterFrame() override;

  static void reflect(engine::Reflector<RobotFollowCamera>& r);
};

// A screen area that turns finger drags into the look axis ("Look X"), for the camera to orbit.
class TouchTrackpad : public engine::Component, public engine::PointerTarget {
 public:
  std::string axisName = "Look X";
  float sensitivity = 0.1f;  // axis units per screen pixel

  void onPointerDown(const engine::PointerEvent& e) override;
  void onPointerMove(const engine::PointerEvent& e) override;
  void onPointerUp(const engine::PointerEvent& e) override;
  void onFrame() override;
  void onDisable() override;

  static void reflect(engine::Reflector<TouchTrackpad>& r) {
    r.field("axisName", &TouchTrackpad::axisName).field("sensitivity", &TouchTrackpad::sensitivity);
  }

 private:
  int finger_ = -1000;
  glm::vec2 last_{0.0f};
  std::int64_t movedFrame_ = -1;
};

}  // namespace ironshift
