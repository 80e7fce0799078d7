#pragma once
// A capsule that code moves by a vector: it collides and slides, climbs steps up to
// `stepOffset`, walks slopes up to `slopeLimit` degrees and knows whether it stands on
// something. Dynamic bodies bump into it; it raises trigger callbacks.

#include <glm/vec3.hpp>

#include "physics/collider.h"

namespace engine {

// What a move touched (may combine).
enum CollisionFlags : int { kCollidedNone = 0, kCollidedSides = 1, kCollidedAbove = 2, kCollidedBelow = 4 };

class CharacterController : public Collider {
 public:
  float radius = 0.5f;
  float height = 2.0f;
  float stepOffset = 0.3f;
  float slopeLimit = 45.0f;  // degrees
  float skinWidth = 0.02f;

  static void reflect(Reflector<CharacterController>& r);

  // Moves by `delta` now, stopping at and sliding along what it meets; returns CollisionFlags.
  int move(const glm::vec3& delta);
  // Moves by `speed` × the frame time along the ground (gravity included, as the well-known
  // engines' SimpleMove); returns whether it is grounded.
  bool simpleMove(const glm::vec3& speed);
  bool isGrounded() const { return grounded_; }
  int collisionFlags() const { return flags_; }
  // The displacement of the last move over the frame time.
  glm::vec3 velocity() const { return velocity_; }

  ShapeDesc shape() const override;
  std::string checkFields() const override;
  bool isCharacter() const override { return true; }

  // --- Physics bookkeeping. ---
  void setMoveResult(bool grounded, int flags, const glm::vec3& velocity) {
    grounded_ = grounded;
    flags_ = flags;
    velocity_ = velocity;
  }

 private:
  bool grounded_ = false;
  int flags_ = 0;
  glm::vec3 velocity_{0.0f};
  float simpleFall_ = 0;  // simpleMove's accumulated fall speed
};

}  // namespace engine
