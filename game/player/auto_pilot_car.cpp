#include "player/auto_pilot_car.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "car_physics/car_controller.h"
#include "core/world.h"
#include "enemies/enemy_robot.h"
#include "enemies/gunners.h"
#include "enemies/tank.h"
#include "enemies/zombies.h"
#include "input/input.h"
#include "level/game_manager.h"
#include "player/auto_pilot_senses.h"
#include "player/auto_pilot_sight.h"
#include "scene/object.h"

namespace ironshift {
namespace {

// Close enough that the street between is clear: head straight at it.
constexpr float kDirectRange = 10;
// How long it chases one enemy before it tries another, and for how long.
constexpr double kGiveUpAfter = 15;
constexpr double kAvoidFor = 20;
// Closer than this a robot or turret is too near for the guns (the shots leave past it): back off.
constexpr float kTooClose = 7;
// Zombies come on without end and pay little: worth a swerve only when they are this close.
constexpr float kZombieRange = 12;

// Robots and turrets are for the guns, the rest for the bumper.
bool rammed(engine::Object& e) { return !e.getComponent<EnemyFireGroundedRobot>() && !e.getComponent<TurretFireGrounded>(); }

// What the car goes for: the nearest robot or turret for the guns, foot soldier or small enemy
// car for the bumper, or a zombie close by. A tank shrugs off all three.
autopilot::Sighting carTarget(engine::World& world, const glm::vec3& here, const engine::Object* skip) {
  return autopilot::nearestEnemy(world, here, [&](engine::Object& e, autopilot::Kind) {
    if (&e == skip || e.getComponent<EnemyTank>()) return false;
    if (!e.getComponent<ZombieAI>()) return true;
    return glm::length(pilot::flat(e.transform().position() - here)) < kZombieRange;
  });
}

}  // namespace

std::string CarPilot::drive(engine::World& world, engine::Object& car, const std::string& source) {
  const double now = world.time().time;
  auto* wheel = car.getComponent<car_physics::CarController>();
  const float speed = wheel ? wheel->speed : 0.0f;
  const glm::vec3 here = car.transform().position();
  const autopilot::Sighting seen = carTarget(world, here, now < avoidUntil_ ? avoided_.get() : nullptr);
  // One it has gone for this long and not finished (out of reach, on a roof, wedged) is left
  // alone for a while.
  if (seen.enemy != target_.get()) {
    target_ = seen.enemy;
    chasedSince_ = now;
  } else if (seen.enemy && now - chasedSince_ > kGiveUpAfter) {
    avoided_ = target_;
    avoidUntil_ = now + kAvoidFor;
    target_ = engine::Handle<engine::Object>();
  }
  if (!seen.enemy) {
    engine::Input::setAxis("Vertical", speed > 1.0f ? -1.0f : 0.0f, source);
    engine::Input::setAxis("Horizontal", 0, source);
    return "wait";
  }
  if (now < reverseUntil_) {
    engine::Input::setAxis("Vertical", -1, source);
    engine::Input::setAxis("Horizontal", reverseSteer_, source);
    return "back out";
  }
  const bool ram = rammed(*seen.enemy);
  const float distance = seen.distance;
  const glm::vec3 goal = seen.enemy->transform().position();
  const glm::vec3 head = distance > kDirectRange && (ram || distance > standOff) ? pilot::nextCorner(world, here, goal) - here
                                                                                 : goal - here;
  const float turn = pilot::turnTowards(car.transform().forward(), head);
  const float steer = std::clamp(turn / 0.4f, -1.0f, 1.0f);
  engine::Input::setAxis("Horizontal", steer, source);

  // Pressed against a wall with the gas down: back out, turning the other way.
  const bool wantsToRoll = ram || distance > standOff;
  if (wantsToRoll && std::fabs(speed) < 0.6f) {
    if (stuckSince_ < 0) stuckSince_ = now;
    if (now - stuckSince_ > 1.5) {
      reverseUntil_ = now + 1.4;
      reverseSteer_ = turn > 0 ? -1.0f : 1.0f;
      stuckSince_ = -1;
    }
  } else {
    stuckSince_ = -1;
  }

  if (ram) {
    // Flat out at it; lift off only to make a tight turn at speed.
    engine::Input::setAxis("Vertical", speed > 12 && std::fabs(turn) > 0.7f ? 0.0f : 1.0f, source);
    return "ram";
  }
  if (distance < kTooClose) {
    engine::Input::setAxis("Vertical", -1, source);
    engine::Input::setAxis("Horizontal", 0, source);
    return "back off";
  }
  // A robot close by and off the nose: a car cannot turn on the spot, so back round, the wheel
  // the other way, until the nose comes onto it.
  if (distance < standOff && std::fabs(turn) > 0.1f) {
    reverseUntil_ = now + 0.25;
    reverseSteer_ = turn > 0 ? -1.0f : 1.0f;
    engine::Input::setAxis("Vertical", -1, source);
    engine::Input::setAxis("Horizontal", reverseSteer_, source);
    return "back round";
  }
  const bool linedUp = std::fabs(turn) < 0.1f && distance < fireRange;
  // Roll in to the stand-off distance, then hold there while the guns work.
  const float gas = distance > standOff ? (std::fabs(turn) > 0.8f ? 0.6f : 1.0f) : (speed > 1.0f ? -1.0f : 0.0f);
  engine::Input::setAxis("Vertical", speed > 14 && std::fabs(turn) > 0.5f ? 0.0f : gas, source);
  GameManager* gm = GameManager::instance.get();
  if (linedUp && now >= nextVolley_ && gm && pilot::tapWidget(world, pilot::shownWidget(gm->rcc_Canvas.get(), "Fire"))) {
    nextVolley_ = now + volleyPause;
    return "fire";
  }
  return distance > fireRange ? "drive" : "line up";
}

}  // namespace ironshift
