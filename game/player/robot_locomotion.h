#pragma once
// The robot on foot: walks and runs where the stick (or WASD, or a gamepad) points, seen from
// the camera, turns to face its way, jumps, and throws the basic punch. While a power plays
// on the animator's power layer the robot stands its ground.

#include <string>
#include <vector>

#include "core/handle.h"
#include "reflect/reflector.h"
#include "scene/component.h"

namespace engine {
class Animator;
class CharacterController;
}  // namespace engine

namespace ironshift {

class RobotLocomotion : public engine::Component {
 public:
  engine::Handle<engine::CharacterController> controller;
  engine::Handle<engine::Animator> anim;
  engine::Handle<engine::Object> view;  // the camera the stick is read against; world axes when empty
  std::vector<engine::Handle<engine::Object>> fists;  // the basic punch's hit volumes
  float walkSpeed = 7;
  float runSpeed = 14;
  float turnSpeed = 540;  // degrees per second
  float jumpSpeed = 14;
  float gravity = 30;
  float runThreshold = 0.9f;  // a stick pushed this far runs
  std::string runKey = "Left Shift";
  std::string punchButton = "Punch";
  std::string punchKey = "F";

  // Clip events of the punch: the fists hurt only while the blow lands.
  void OnPunchCollider();
  void OffPunchCollider();

  // The wanted move this frame from the input, on the ground plane (length 0–1).
  glm::vec3 wantedDirection() const;
  // The basic punch asked for this frame: its virtual button, its key, or "Fire1" (the mouse
  // button over the world, a gamepad's face button).
  bool punchPressed() const;

  void onFirstFrame() override;
  void onFrame() override;

  static void reflect(engine::Reflector<RobotLocomotion>& r);

 private:
  float fallSpeed_ = 0;
};

}  // namespace ironshift
