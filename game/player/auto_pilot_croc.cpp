// The automated player's brain for the croc: it turns on the spot towards the nearest robot
// (the croc turns slowly), walks up to gun range, and holds both fire buttons while facing it;
// a robot that comes close gets the sweep when its button is lit.

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "core/world.h"
#include "player/auto_pilot.h"
#include "player/auto_pilot_brains.h"
#include "player/auto_pilot_sight.h"
#include "player/croc_shooting_controls.h"
#include "scene/object.h"

namespace ironshift::pilot {

namespace {

constexpr float kStandOff = 14;
constexpr float kFireRange = 30;  // robots only feel hits once they have seen the croc
constexpr float kSweepRange = 7;
constexpr float kTurnCone = 8;    // turns on the spot beyond this

}  // namespace

void playCroc(AutoPilot& pilot, engine::Object& croc) {
  engine::World& world = pilot.world();
  const glm::vec3 here = croc.transform().position();
  const Sighting s = nearestEnemy(world, here, [](engine::Object&, Kind k) { return k == Kind::Robot; });
  pilot.lastTarget = s.enemy ? s.enemy->name() : std::string();
  if (!s.enemy) {
    pilot.hold("FireBullets", false);
    pilot.hold("FireMissile", false);
    pilot.lastAction = "wait";
    return;
  }
  const glm::vec3 goal = s.enemy->transform().position();
  const glm::vec3 heading = s.distance < kFireRange ? goal : nextCorner(world, here, goal);
  const float angle = glm::degrees(turnTowards(croc.transform().forward(), heading - here));
  const bool facing = std::fabs(angle) <= kTurnCone;
  const bool firing = facing && s.distance < kFireRange;
  pilot.hold("FireBullets", firing);
  pilot.hold("FireMissile", firing);

  auto* controls = croc.getComponent<CrocShootingControls>();
  engine::Object* sweep = controls ? controls->sweepButton.get() : nullptr;
  if (s.distance < kSweepRange && buttonReady(sweep) && clickButtonIn(world, *sweep)) {
    pilot.lastAction = "sweep";
    return;
  }
  if (!facing) {
    pilot.lastAction = "turn";
    pilot.setStick(angle > 0 ? 1.0f : -1.0f, 0);
    return;
  }
  pilot.lastAction = firing ? "fire" : "approach";
  pilot.setStick(std::clamp(angle / 10.0f, -1.0f, 1.0f), s.distance > kStandOff ? 1.0f : 0.0f);
}

}  // namespace ironshift::pilot
