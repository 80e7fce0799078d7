#pragma once
// The automated player as the dragon: first a short flight (the FLY button, a climb, then the
// DOWN key until it lands), then on foot: to the health boxes by the start while nothing is
// close, then with the stick towards the nearest enemy its fire hurts or its feet crush: it
// holds the FIRE button while it faces one in range, and presses the CLAW attack, which
// breathes fire, when it stands close; foot soldiers, zombies and tanks it walks over.

#include <string>

#include <glm/vec3.hpp>

#include "core/handle.h"
#include "player/auto_pilot_sight.h"

namespace engine {
class World;
class Object;
}  // namespace engine

namespace ironshift {

class DragonPilot {
 public:
  float fireRange = 20;
  float flightSeconds = 3;  // of climbing before it comes down again

  std::string drive(engine::World& world, engine::Object& dragon, const std::string& source);
  // What it goes for now, or null.
  engine::Object* target() const { return chased_.get(); }
  // Lets go of the fire button and the keys it holds.
  void release(engine::World& world, const std::string& source);

 private:
  enum class Phase { TakeOff, Climb, Descend, Fight };
  Phase phase_ = Phase::TakeOff;
  double phaseUntil_ = 0;
  bool fireHeld_ = false;
  // Walking into something that holds it: it side-steps for a while.
  glm::vec3 lastPlace_{0.0f};
  double stuckSince_ = -1;
  double sidestepUntil_ = 0;
  float sidestepSign_ = 1;
  // A target it gets no closer to (behind buildings, on a roof) is left alone for a while.
  engine::Handle<engine::Object> chased_, avoided_;
  float closest_ = 0;
  double closerSince_ = 0;
  double chasedSince_ = 0;  // when it took its present target
  double firingSince_ = -1;  // when it first fired at it, or -1
  double avoidUntil_ = 0;
  pilot::HealthBoxes boxes_;
  bool downHeld_ = false;
  double nextBreath_ = 0;
};

}  // namespace ironshift
