/*
 * Moves an object over the ground with limits on speed, acceleration and turn rate, keeping its
 * velocity between frames. SetDestination only stores the goal; the per-frame step heads straight
 * for it, ignoring height, and brakes on arrival.
 */
#include "enemies/ground_agent.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/world.h"
#include "scene/transform.h"

namespace ironshift {

bool GroundAgent::SetDestination(const glm::vec3& goal) {
  if (!isOnNavMesh()) return false;
  destination_ = goal;
  hasDestination_ = true;
  return true;
}

void GroundAgent::onFrame() { step(world().time().deltaTime); }

void GroundAgent::step(float dt) {
  if (dt <= 0) return;
  engine::Transform& t = transform();
  const glm::vec3 here = t.position();
  glm::vec3 toGoal = hasDestination_ ? destination_ - here : glm::vec3(0.0f);
  toGoal.y = 0;
  const float left = glm::length(toGoal);
  const bool walking = !isStopped && hasDestination_ && left > std::max(stoppingDistance, 0.05f);

  // Brake early enough to stop at the goal: v² = 2·a·d.
  float wanted = 0;
  // With acceleration 8 and no stopping distance, 4 units left allow a speed of 8, so a top speed
  // of 3.5 holds until about 0.77 units remain.
  if (walking) wanted = std::min(speed, std::sqrt(2.0f * std::max(acceleration, 0.01f) * (left - stoppingDistance)));
  float current = glm::length(velocity_);
  const float change = std::max(acceleration, 0.0f) * dt;
  current = current < wanted ? std::min(wanted, current + change) : std::max(wanted, current - change);

  // When not walking, the last heading is kept so that the object brakes in a straight line.
  glm::vec3 heading = walking ? toGoal / left : (current > 0 ? velocity_ / std::max(current, 1e-6f) : glm::vec3(0.0f));
  velocity_ = heading * current;
  if (current > 0) t.setPosition(here + velocity_ * dt);

  if (walking) {
    // Turn towards the way it walks, no faster than angularSpeed.
    const glm::quat goal = glm::quatLookAtLH(heading, glm::vec3(0, 1, 0));
    const glm::quat now = t.rotation();
    const float angle = glm::degrees(glm::angle(glm::inverse(now) * goal));
    const float maxTurn = angularSpeed * dt;
    // With 90 degrees to turn and 6 allowed this frame, slerp covers 6/90 of the way.
    t.setRotation(angle <= maxTurn || angle < 1e-3f ? goal : glm::slerp(now, goal, maxTurn / angle));
  }
}

}  // namespace ironshift
