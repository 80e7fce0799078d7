#pragma once
// An agent that walks the navigation mesh: give it a destination and the crowd moves its
// object there along the mesh, turning it to face where it walks. Disabled, it leaves the
// object alone and is not on the mesh.

#include <glm/vec3.hpp>

#include "reflect/reflector.h"
#include "scene/component.h"

namespace engine {

namespace nav_detail {
struct AgentSlot;
}

class NavMeshAgent : public Component {
 public:
  float speed = 3.5f;
  float acceleration = 8.0f;
  float angularSpeed = 120.0f;  // degrees per second
  float stoppingDistance = 0.0f;
  float radius = 0.5f;
  float height = 2.0f;
  float baseOffset = 0.0f;      // the object stands this far above the mesh
  bool updateRotation = true;
  bool isStopped = false;       // keeps the destination but stands still while set

  static void reflect(Reflector<NavMeshAgent>& r);

  // Heads for the mesh point nearest `target`; false when the agent is off the mesh or no
  // mesh point is near the target.
  bool setDestination(const glm::vec3& target);
  const glm::vec3& destination() const { return destination_; }
  bool hasDestination() const { return hasDestination_; }
  // Forgets the destination; the agent slows to a stop.
  void resetPath();
  // Moves the agent (and its object) to a point of the mesh at once.
  bool warp(const glm::vec3& position);

  bool isOnNavMesh() const;
  glm::vec3 velocity() const;
  // Path length left to the destination (0 with none).
  float remainingDistance() const;

  void SetDestinationOp(float x, float y, float z) { setDestination({x, y, z}); }

  void onWake() override;
  void onEnable() override;
  void onDisable() override;

  // --- Navigation bookkeeping. ---
  nav_detail::AgentSlot* slot() const { return slot_; }
  void setSlot(nav_detail::AgentSlot* s) { slot_ = s; }
  void setDestinationState(const glm::vec3& d, bool has) {
    destination_ = d;
    hasDestination_ = has;
  }

 private:
  nav_detail::AgentSlot* slot_ = nullptr;
  glm::vec3 destination_{0.0f};
  bool hasDestination_ = false;
  bool invalid_ = false;
};

}  // namespace engine
