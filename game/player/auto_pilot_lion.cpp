// The automated player's brain for the lion. The beast turns slowly (40 degrees a second, and
// slower on the run at a hard steer), so it turns in place towards what it goes for and runs
// straight; the lunge covers 24 units in a fifth of a second, which makes it the way to cross
// the city and to get out of a crowd.

#include "player/auto_pilot_lion.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "core/world.h"
#include "enemies/zombies.h"
#include "player/auto_pilot.h"
#include "player/auto_pilot_sight.h"
#include "scene/object.h"

namespace ironshift {

namespace {

using pilot::Kind;

constexpr float kReach = 5.5f;      // the claw's and paw's volumes reach a robot's body this close
constexpr float kBlowCone = 35;     // degrees off the nose a blow still lands
constexpr float kFireRange = 30;
constexpr float kTurnCone = 12;     // turns in place beyond this
constexpr float kRunSteer = 0.39f;  // at or over 0.4 the beast slows to a walk on the turn
constexpr double kFirePause = 0.3;  // between two presses of the fire button
// The paw blow's clip is a second long; a pounce carries the body for one.
constexpr double kBlowPause = 1.1;
// It pounces on a robot this far ahead: the leap carries it 10 units with its volume on.
constexpr float kPounceFrom = 6.5f, kPounceTo = 11;
constexpr float kLeapLength = 12;  // where a leap out of a crowd lands, with the stick's run
// Lunges down a straight run only when the way ahead is clear this far and the goal further.
constexpr float kLungeRun = 26;
constexpr double kLungePause = 0.5;
// A zombie this close, not straight ahead, is outrun with a lunge.
constexpr float kCrowd = 6;
constexpr float kCrowdCone = 40;

// Whether the walkable path to a point `length` ahead of the nose runs straight there: no
// building or wall in between.
bool clearAhead(engine::World& world, const engine::Object& lion, float length) {
  const glm::vec3 here = lion.transform().position();
  const glm::vec3 landing = here + glm::normalize(pilot::flat(lion.transform().forward()) + glm::vec3(0, 0, 1e-6f)) * length;
  return glm::length(pilot::flat(pilot::nextCorner(world, here, landing) - landing)) < 1.5f;
}

float degreesTo(const engine::Object& lion, const glm::vec3& point) {
  return glm::degrees(pilot::turnTowards(lion.transform().forward(), point - lion.transform().position()));
}

}  // namespace

std::string LionPilot::drive(AutoPilot& pilot, engine::Object& lion) {
  engine::World& world = pilot.world();
  const glm::vec3 here = lion.transform().position();
  const double now = world.time().time;
  auto ready = [&](const char* button) { return pilot::buttonReady(pilot::formButton(lion, button)); };
  auto lunge = [&]() {
    if (now < nextLunge_ || !ready("Lunge")) return false;
    nextLunge_ = now + kLungePause;
    pilot.tap("Lunge");
    return true;
  };

  const pilot::Sighting foe =
      pilot::nearestEnemy(world, here, [](engine::Object&, Kind k) { return k == Kind::Robot || k == Kind::Turret; });
  const pilot::Sighting zombie = pilot::nearestEnemy(world, here, [](engine::Object& e, Kind) {
    const auto* z = e.getComponent<ZombieAI>();
    return z && !z->dead;
  });

  // Blows first: a robot or turret in reach in front.
  if (foe.enemy && foe.distance <= kReach && std::fabs(degreesTo(lion, foe.enemy->transform().position())) < kBlowCone) {
    pilot.lastTarget = foe.enemy->name();
    if (ready("Claw")) {
      pilot.tap("Claw");
      return "claw";
    }
    if (now >= nextBlow_ && ready("Paw")) {
      nextBlow_ = now + kBlowPause;
      pilot.tap("Paw");
      return "paw";
    }
  }
  if (zombie.enemy && zombie.distance < kCrowd) {
    if (std::fabs(degreesTo(lion, zombie.enemy->transform().position())) > kCrowdCone) {
      if (lunge()) return "lunge clear";
    } else if (now >= nextBlow_ && ready("Leap") && clearAhead(world, lion, kLeapLength)) {
      // The leap carries the body over what stands in front, past the character's collisions,
      // so only where the ground ahead is open.
      nextBlow_ = now + kBlowPause;
      pilot.tap("Leap");
      return "leap clear";
    }
  }

  // What it goes for: the nearest foe. It leaves the health boxes where they lie: the walks out
  // to them by the start cost the lion four of the last ten levels (killed on the way back).
  pilot.lastTarget = foe.enemy ? foe.enemy->name() : std::string();
  if (!foe.enemy) return "wait";
  const glm::vec3 goal = foe.enemy->transform().position();
  const float distance = foe.distance;
  // Along the walkable path even when close: a turret on the far side of a building is near
  // and out of reach.
  const glm::vec3 heading = distance < kReach * 2 ? goal : pilot::nextCorner(world, here, goal);
  const float angle = degreesTo(lion, heading);

  if (foe.kind == Kind::Robot && distance > kPounceFrom && distance < kPounceTo && std::fabs(angle) < 8 &&
      now >= nextBlow_ && ready("Leap")) {
    nextBlow_ = now + kBlowPause;
    pilot.tap("Leap");
    return "pounce";
  }
  if (std::fabs(angle) > kTurnCone) {
    pilot.setStick(angle > 0 ? 1.0f : -1.0f, 0);
    return "turn";
  }
  if (foe.kind == Kind::Robot && distance < kFireRange && std::fabs(angle) < 6 && now >= pilot.nextShot) {
    pilot.nextShot = now + kFirePause;
    pilot.tap("Fire");
    return "fire";
  }
  const float run = glm::length(pilot::flat(heading - here));
  if (std::fabs(angle) < 6 && distance > kLungeRun && run > kLungeRun && lunge()) return "lunge";
  const bool walking = distance > kReach - 1;
  if (pilot.unstick.backing(now, here, walking)) {
    // Most often what holds it is traffic that waits for it to move: a blow wrecks the car.
    if (ready("Claw")) {
      pilot.tap("Claw");
      return "clear the way";
    }
    pilot.setStick(pilot.unstick.turn(), -1);
    return "back off";
  }
  pilot.setStick(std::clamp(angle / 20.0f, -kRunSteer, kRunSteer), walking ? 1.0f : 0.0f);
  return walking ? "approach" : "wait for claw";
}

}  // namespace ironshift
