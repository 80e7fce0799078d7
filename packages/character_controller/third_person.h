#pragma once
// The third-person character-controller kit: an input component that reads the "Horizontal"
// and "Vertical" axes (and "Jump") relative to a camera, and a controller that walks a rigid
// body by them, turning it to face where it goes. Each can be switched off on its own; a
// disabled controller lets go of the body (a flight model may take it over).

#include <string>

#include <glm/vec3.hpp>

#include "core/handle.h"
#include "reflect/reflector.h"
#include "scene/component.h"

namespace engine {
class RigidBody;
class Animator;
}  // namespace engine

namespace character_controller {

class ThirdPersonController : public engine::Component {
 public:
  float moveSpeed = 7;       // units per second at full stick
  float turnSpeed = 300;     // degrees per second
  float jumpSpeed = 6;
  float groundProbe = 0.3f;  // how far below its feet it still counts as grounded
  std::string speedParameter = "Forward";  // animator float set to the share of full speed

  // Read-outs.
  bool grounded = false;
  glm::vec3 wish{0.0f};  // the last move asked, world space, length up to 1

  // Asks for a move this step (world space, length up to 1) and maybe a jump.
  void Move(const glm::vec3& move, bool jump);

  void onPhysicsStep() override;
  void onDisable() override;

  static void reflect(engine::Reflector<ThirdPersonController>& r);

 private:
  bool jump_ = false;
};

class ThirdPersonInput : public engine::Component {
 public:
  engine::Handle<engine::Object> camera;  // moves are relative to its view; none: to the world
  engine::Handle<ThirdPersonController> controller;  // none: the one on this object
  std::string horizontalAxis = "Horizontal";
  std::string verticalAxis = "Vertical";
  std::string jumpButton = "Jump";

  void onFrame() override;
  void onDisable() override;

  static void reflect(engine::Reflector<ThirdPersonInput>& r);

 private:
  ThirdPersonController* target() const;
};

void installCharacterController(engine::World& world);

}  // namespace character_controller
