#pragma once
// The enemies' walker until the engine's navigation agents land: it steers its object straight
// towards a destination over flat ground, speeding up by `acceleration`, turning at
// `angularSpeed` and holding `stoppingDistance` short of the goal. It answers the same
// questions the brains ask of a navigation agent (on the mesh, stopped, destination).

#include <glm/vec3.hpp>

#include "reflect/reflector.h"
#include "scene/component.h"

namespace ironshift {

class GroundAgent : public engine::Component {
 public:
  float speed = 3.5f;           // top speed, units per second
  float acceleration = 8.0f;    // units per second per second, also when braking
  float angularSpeed = 360.0f;  // degrees per second
  float stoppingDistance = 0.0f;
  bool isStopped = false;

  // Sets the goal; false (and nothing changes) while the agent cannot walk.
  bool SetDestination(const glm::vec3& goal);
  const glm::vec3& destination() const { return destination_; }
  bool hasDestination() const { return hasDestination_; }
  // An enabled agent on an active object walks; a disabled one leaves the transform alone.
  bool isOnNavMesh() const { return isActiveAndEnabled(); }
  glm::vec3 velocity() const { return velocity_; }
  // Moves the object by one frame of `dt` seconds.
  void step(float dt);

  void onFrame() override;
  void onDisable() override { velocity_ = glm::vec3(0.0f); }

  static void reflect(engine::Reflector<GroundAgent>& r) {
    r.field("speed", &GroundAgent::speed)
        .field("acceleration", &GroundAgent::acceleration)
        .field("angularSpeed", &GroundAgent::angularSpeed)
        .field("stoppingDistance", &GroundAgent::stoppingDistance)
        .field("isStopped", &GroundAgent::isStopped);
  }

 private:
  glm::vec3 destination_{0.0f};
  bool hasDestination_ = false;
  glm::vec3 velocity_{0.0f};
};

}  // namespace ironshift
