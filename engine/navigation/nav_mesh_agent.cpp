/*
 * Connects an agent component to its slot in the navigation scene, which does the actual walking.
 * Enabling validates the fields and registers the agent, which gives it a slot; disabling takes
 * the slot away. The calls in between forward to the scene through that slot and fall back to
 * false or zero without one. The destination lives in the component, not in the crowd, so it
 * outlasts a stop or a mesh rebuild.
 */
#include "navigation/nav_mesh_agent.h"

#include <cmath>

#include "core/world.h"
#include "log/log.h"
#include "navigation/nav_scene.h"
#include "navigation/navigation_world.h"
#include "scene/object.h"

namespace engine {

void NavMeshAgent::reflect(Reflector<NavMeshAgent>& r) {
  r.field("speed", &NavMeshAgent::speed)
      .field("acceleration", &NavMeshAgent::acceleration)
      .field("angularSpeed", &NavMeshAgent::angularSpeed)
      .field("stoppingDistance", &NavMeshAgent::stoppingDistance)
      .field("radius", &NavMeshAgent::radius)
      .field("height", &NavMeshAgent::height)
      .field("baseOffset", &NavMeshAgent::baseOffset)
      .field("updateRotation", &NavMeshAgent::updateRotation)
      .field("isStopped", &NavMeshAgent::isStopped)
      .op("SetDestination", &NavMeshAgent::SetDestinationOp)
      .op("ResetPath", &NavMeshAgent::resetPath);
}

namespace {

// Returns the first problem, starting with the field's name because onWake puts "NavMeshAgent."
// before it. The isfinite tests reject NaN and infinity.
std::string problemWith(const NavMeshAgent& a) {
  auto nonNegative = [](float v) { return std::isfinite(v) && v >= 0; };
  auto positive = [](float v) { return std::isfinite(v) && v > 0; };
  if (!nonNegative(a.speed)) return fmt::format("speed must be 0 or more (got {})", a.speed);
  if (!nonNegative(a.acceleration)) return fmt::format("acceleration must be 0 or more (got {})", a.acceleration);
  if (!nonNegative(a.angularSpeed)) return fmt::format("angularSpeed must be 0 or more (got {})", a.angularSpeed);
  if (!nonNegative(a.stoppingDistance))
    return fmt::format("stoppingDistance must be 0 or more (got {})", a.stoppingDistance);
  if (!positive(a.radius)) return fmt::format("radius must be above 0 (got {})", a.radius);
  if (!positive(a.height)) return fmt::format("height must be above 0 (got {})", a.height);
  return {};
}

}  // namespace

void NavMeshAgent::onWake() {
  std::string err = problemWith(*this);
  if (!err.empty()) log::error("{}: NavMeshAgent.{}", object().path(), err);
}

void NavMeshAgent::onEnable() {
  // Checked again, silently, since fields may differ from when it woke. An invalid agent gets no
  // slot, and removeAgent later ignores it.
  invalid_ = !problemWith(*this).empty();
  if (invalid_) return;
  if (auto* nav = world().system<NavigationWorld>()) nav->scene().addAgent(*this);
  else log::error("{}: NavMeshAgent needs installNavigation(world) first", object().path());
}

void NavMeshAgent::onDisable() {
  if (auto* nav = world().system<NavigationWorld>()) nav->scene().removeAgent(*this);
}

// destination_ is written only on success, so a refused target leaves the previous one in place.
bool NavMeshAgent::setDestination(const glm::vec3& target) {
  auto* nav = world().system<NavigationWorld>();
  if (!nav || !slot_ || slot_->crowdIndex < 0) return false;
  if (isStopped) {
    // Kept for when it walks again, if the mesh reaches it.
    if (!nav->scene().nearest(target, glm::vec3(2, 4, 2), destination_)) return false;
    hasDestination_ = true;
    return true;
  }
  if (!nav->scene().requestTarget(*slot_, target, &destination_)) return false;
  hasDestination_ = true;
  return true;
}

void NavMeshAgent::resetPath() {
  // Cleared even when the agent is off the mesh, or syncAgent and placeAgent would request the old
  // target again.
  hasDestination_ = false;
  if (auto* nav = world().system<NavigationWorld>(); nav && slot_) nav->scene().clearTarget(*slot_);
}

// The position is a point on the mesh, without baseOffset. After a failed warp the agent is out of
// the crowd until a later update places it again from its object's position.
bool NavMeshAgent::warp(const glm::vec3& position) {
  auto* nav = world().system<NavigationWorld>();
  if (!nav || !slot_) return false;
  return nav->scene().placeAgent(*slot_, position);
}

bool NavMeshAgent::isOnNavMesh() const {
  auto* nav = world().system<NavigationWorld>();
  return nav && slot_ && isActiveAndEnabled() && nav->scene().agentOnMesh(*slot_);
}

glm::vec3 NavMeshAgent::velocity() const {
  auto* nav = world().system<NavigationWorld>();
  return nav && slot_ ? nav->scene().agentVelocity(*slot_) : glm::vec3(0);
}

float NavMeshAgent::remainingDistance() const {
  auto* nav = world().system<NavigationWorld>();
  return nav && slot_ ? nav->scene().remainingDistance(*slot_) : 0.0f;
}

}  // namespace engine
