#pragma once
// A rigid body: the colliders on its object and its descendants move with it. Dynamic bodies
// write their pose back to the transform after each step; kinematic ones follow it. Fields may
// be changed at any time; the body takes the new values before the next step.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "reflect/reflector.h"
#include "scene/component.h"

namespace engine {

namespace physics_detail {
struct BodySlot;
}

// How a force call is applied: over the step (scaled by mass or not), or at once.
enum class ForceMode { Force = 0, Impulse = 1, Acceleration = 2, VelocityChange = 3 };

class RigidBody : public Component {
 public:
  static constexpr bool kFollowsMoves = true;  // see Collider
  float mass = 1.0f;
  float drag = 0.0f;          // linear: velocity falls by drag × v per second
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  bool freezePositionX = false, freezePositionY = false, freezePositionZ = false;
  bool freezeRotationX = false, freezeRotationY = false, freezeRotationZ = false;
  // For small fast bodies (bullets, shells): a step that would carry the body further than its
  // own thickness is swept instead, so it stops at a wall it would otherwise jump over.
  bool continuousCollision = false;

  static void reflect(Reflector<RigidBody>& r);

  glm::vec3 velocity() const;
  void setVelocity(const glm::vec3& v);
  glm::vec3 angularVelocity() const;  // radians per second, world axes
  void setAngularVelocity(const glm::vec3& w);

  void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  // A force along the body's own axes.
  void addRelativeForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void addTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
  void addRelativeTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
  // A force applied at a world point (it also turns the body).
  void addForceAtPosition(const glm::vec3& force, const glm::vec3& point, ForceMode mode = ForceMode::Force);
  // A push away from `center`, falling off linearly to nothing at `radius` (0: no fall-off),
  // applied at the point of the body nearest the centre. The direction is taken from a centre
  // lowered by `upwardsModifier`, which throws bodies up as well as away.
  void addExplosionForce(float power, const glm::vec3& center, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);

  bool isSleeping() const;
  void wakeUp();
  void sleep();

  // Script operations.
  void AddForceOp(float x, float y, float z) { addForce({x, y, z}); }
  void AddImpulseOp(float x, float y, float z) { addForce({x, y, z}, ForceMode::Impulse); }

  void onWake() override;
  void onEnable() override;
  void onDisable() override;

  // --- Physics bookkeeping. ---
  physics_detail::BodySlot* slot() const { return slot_; }
  void setSlot(physics_detail::BodySlot* s) { slot_ = s; }
  bool inSimulation() const { return slot_ != nullptr; }

 private:
  physics_detail::BodySlot* slot_ = nullptr;
  bool invalid_ = false;
  // Velocity set while the body is out of the simulation; taken when it joins.
  glm::vec3 pendingVelocity_{0.0f}, pendingAngular_{0.0f};
};

}  // namespace engine
