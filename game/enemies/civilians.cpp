/*
 * A civilian's route and its reaction to a hit run independently. Touching a "waypoint" trigger
 * advances the index, and walkTo turns that index into a target and a destination. A hit changes
 * only the animation, the stop flag and the speed through timed calls, so the route carries on
 * afterwards. The points must be collected before the first walkTo, which checks its index against
 * them.
 */
#include "enemies/civilians.h"

#include "animation/animator.h"
#include "core/world.h"
#include "model/renderer.h"
#include "navigation/nav_mesh_agent.h"
#include "physics/collider.h"

namespace ironshift {

void CiviliansAI::onFirstFrame() {
  points.clear();
  if (path)
    for (size_t i = 0; i < path->childCount(); ++i) points.emplace_back(path->child(i));
  walkTo(startingPoint);
}

void CiviliansAI::walkTo(int index) {
  counter = index;
  // An empty path or a starting index out of range leaves the civilian without a target.
  if (counter < 0 || static_cast<size_t>(counter) >= points.size()) {
    target = nullptr;
    return;
  }
  target = points[static_cast<size_t>(counter)];
  if (target && agent && agent->isOnNavMesh()) agent->setDestination(target->transform().position());
}

void CiviliansAI::onTriggerEnter(engine::Collider& other) {
  if (!other.object().compareTag("waypoint") || points.empty()) return;
  const int next = counter + 1;
  // With four points, index 3 leads to 4, which wraps to 0.
  walkTo(static_cast<size_t>(next) >= points.size() ? 0 : next);
}

void CiviliansAI::GetDamage() {
  if (myAnim) myAnim->setBool("isRun", true);
  if (agent) agent->isStopped = true;
  // Both delays count from the hit: it stands for 0.8 seconds, then runs for about 5.2.
  invoke("IncreaseSpeed", kStartRunDelay);
  invoke("EndRun", kRunSeconds);
}

void CiviliansAI::IncreaseSpeed() {
  if (!agent) return;
  agent->isStopped = false;
  agent->speed = kRunSpeed;
}

void CiviliansAI::EndRun() {
  if (myAnim) myAnim->setBool("isRun", false);
  if (agent) agent->speed = kWalkSpeed;
}

void CiviliansAI::reflect(engine::Reflector<CiviliansAI>& r) {
  r.field("path", &CiviliansAI::path)
      .field("startingPoint", &CiviliansAI::startingPoint)
      .field("points", &CiviliansAI::points)
      .field("counter", &CiviliansAI::counter)
      .field("target", &CiviliansAI::target)
      .field("agent", &CiviliansAI::agent)
      .field("myAnim", &CiviliansAI::myAnim);
  r.op("GetDamage", &CiviliansAI::GetDamage)
      .op("IncreaseSpeed", &CiviliansAI::IncreaseSpeed)
      .op("EndRun", &CiviliansAI::EndRun);
}

void Waypoint::onFirstFrame() {
  if (auto* marker = getComponent<engine::Renderer>()) marker->setEnabled(false);
}

}  // namespace ironshift
