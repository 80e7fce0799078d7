#pragma once
// Civilians walk a looping path of waypoints and break into a run for a few seconds when
// something hits them; they cannot be killed. The path points hide their markers.

#include <vector>

#include "core/handle.h"
#include "reflect/reflector.h"
#include "scene/component.h"

namespace engine {
class Animator;
class NavMeshAgent;
}  // namespace engine

namespace ironshift {

class CiviliansAI : public engine::Component {
 public:
  static constexpr float kStartRunDelay = 0.8f;
  static constexpr float kRunSeconds = 6;
  static constexpr float kRunSpeed = 6;
  static constexpr float kWalkSpeed = 2;

  engine::Handle<engine::Object> path;  // its children are the points, in order
  int startingPoint = 0;
  std::vector<engine::Handle<engine::Object>> points;
  int counter = 0;
  engine::Handle<engine::Object> target;
  engine::Handle<engine::NavMeshAgent> agent;
  engine::Handle<engine::Animator> myAnim;

  // Something hit the civilian: it stops, then runs for a while.
  void GetDamage();
  void IncreaseSpeed();
  void EndRun();

  void onFirstFrame() override;
  void onTriggerEnter(engine::Collider& other) override;

  static void reflect(engine::Reflector<CiviliansAI>& r);

 private:
  void walkTo(int index);
};

// A path point: its marker shows in the editor, never in play.
class Waypoint : public engine::Component {
 public:
  void onFirstFrame() override;
  static void reflect(engine::Reflector<Waypoint>&) {}
};

}  // namespace ironshift
