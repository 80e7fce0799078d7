// The automated player's brain for the lion: it turns in place towards the nearest robot or
// turret (the beast turns slowly and slows down turning on the run), walks up the streets,
// fires its twin guns at robots in front of it at a finger's pace, and claws whatever stands
// within reach once the claw button is lit.

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "core/world.h"
#include "player/auto_pilot.h"
#include "player/auto_pilot_brains.h"
#include "player/auto_pilot_sight.h"
#include "scene/object.h"

namespace ironshift::pilot {

namespace {

constexpr float kReach = 5.5f;      // the claw's volume reaches a robot's body this close
constexpr float kFireRange = 30;
constexpr float kTurnCone = 12;     // turns in place beyond this
constexpr float kRunSteer = 0.39f;  // at or over 0.4 the beast slows to a walk on the turn
constexpr double kFirePause = 0.3;  // between two presses of the fire button

}  // namespace

void playLion(AutoPilot& pilot, engine::Object& lion) {
  engine::World& world = pilot.world();
  const glm::vec3 here = lion.transform().position();
  const Sighting s = nearestEnemy(world, here, [](engine::Object&, Kind k) { return k == Kind::Robot || k == Kind::Turret; });
  pilot.lastTarget = s.enemy ? s.enemy->name() : std::string();
  if (!s.enemy) {
    pilot.lastAction = "wait";
    return;
  }
  const glm::vec3 goal = s.enemy->transform().position();
  const glm::vec3 heading = s.distance < kFireRange ? goal : nextCorner(world, here, goal);
  const float angle = glm::degrees(turnTowards(lion.transform().forward(), heading - here));
  const double now = world.time().time;

  if (s.distance <= kReach && std::fabs(angle) < 35 && buttonReady(formButton(lion, "Claw"))) {
    pilot.lastAction = "claw";
    pilot.tap("Claw");
    return;
  }
  if (std::fabs(angle) > kTurnCone) {
    pilot.lastAction = "turn";
    pilot.setStick(angle > 0 ? 1.0f : -1.0f, 0);
    return;
  }
  if (s.kind == Kind::Robot && s.distance < kFireRange && std::fabs(angle) < 6 && now >= pilot.nextShot) {
    pilot.lastAction = "fire";
    pilot.nextShot = now + kFirePause;
    pilot.tap("Fire");
    return;
  }
  pilot.lastAction = s.distance > kReach ? "approach" : "wait for claw";
  pilot.setStick(std::clamp(angle / 20.0f, -kRunSteer, kRunSteer), s.distance > kReach - 1 ? 1.0f : 0.0f);
}

}  // namespace ironshift::pilot
