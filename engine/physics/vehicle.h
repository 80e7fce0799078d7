#pragma once
// A car on Bullet's raycast vehicle: the RigidBody on the same object is the chassis; each
// wheel is a child object whose starting place marks where the wheel sits at rest, and which
// is posed from the simulated wheel after every step (steering, spin, suspension).

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/handle.h"
#include "reflect/reflector.h"
#include "scene/component.h"

namespace engine {

namespace physics_detail {
struct VehicleSlot;
}

class Vehicle : public Component {
 public:
  std::vector<Handle<Object>> wheels;
  std::vector<int> steeredWheels{0, 1};  // indices into `wheels`
  std::vector<int> drivenWheels;         // indices into `wheels`; empty: every wheel
  float wheelRadius = 0.4f;
  float wheelWidth = 0.3f;
  float suspensionRestLength = 0.3f;
  float suspensionStiffness = 30.0f;
  float dampingCompression = 2.3f;
  float dampingRelaxation = 4.4f;
  float frictionSlip = 2.0f;
  float rollInfluence = 0.1f;
  float maxEngineForce = 2000.0f;  // newtons at full throttle, shared by the driven wheels
  float maxBrakeForce = 100.0f;
  float maxSteerAngle = 30.0f;     // degrees

  // Inputs, set by the driving code every frame: throttle -1 (reverse) to 1, brake 0 to 1,
  // steering -1 (left) to 1 (right).
  float throttle = 0;
  float brake = 0;
  float steering = 0;

  static void reflect(Reflector<Vehicle>& r);

  // Forward speed in metres per second (negative when reversing).
  float forwardSpeed() const;
  // Whether wheel `i` touched the ground in the last step.
  bool wheelOnGround(size_t i) const;

  void SetThrottle(float v) { throttle = v; }
  void SetBrake(float v) { brake = v; }
  void SetSteering(float v) { steering = v; }

  void onWake() override;
  void onEnable() override;
  void onDisable() override;

  // --- Physics bookkeeping. ---
  // Where each wheel sits at rest, relative to the chassis (taken when the vehicle first wakes).
  const std::vector<glm::vec3>& wheelRest() const { return wheelRest_; }
  physics_detail::VehicleSlot* slot() const { return slot_; }
  void setSlot(physics_detail::VehicleSlot* s) { slot_ = s; }

 private:
  physics_detail::VehicleSlot* slot_ = nullptr;
  bool invalid_ = false;
  std::vector<glm::vec3> wheelRest_;
};

}  // namespace engine
