#include "player/auto_pilot_car.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "car_physics/car_controller.h"
#include "core/world.h"
#include "enemies/enemy_robot.h"
#include "enemies/gunners.h"
#include "enemies/zombies.h"
#include "input/input.h"
#include "level/game_manager.h"
#include "player/auto_pilot_sight.h"
#include "scene/object.h"

namespace ironshift {
namespace {

// The nitro button keeps a finger of its own, so the FIRE button can be tapped meanwhile.
constexpr int kNitroFinger = 8;
// Close enough that the street between is clear: head straight at it.
constexpr float kDirectRange = 10;
// How long it chases one enemy before it tries another, and for how long.
constexpr double kGiveUpAfter = 15;
constexpr double kAvoidFor = 20;
// Closer than this a robot or turret is too near for the guns (the shots leave past it): back off.
constexpr float kTooClose = 7;
// Half the breadth of a robot or turret, for lining up on it.
constexpr float kTargetHalfWidth = 1.5f;
// Zombies come on without end and pay little: worth a swerve only when they are this close.
constexpr float kZombieRange = 12;

// Robots and turrets are for the guns, the rest for running over.
bool rammed(engine::Object& e) { return !e.getComponent<EnemyFireGroundedRobot>() && !e.getComponent<TurretFireGrounded>(); }

// What the car goes for: the nearest robot or turret for the guns, foot soldier, tank or small
// enemy car to run over, or a zombie close by.
pilot::Sighting carTarget(engine::World& world, const glm::vec3& here, const engine::Object* skip) {
  return pilot::nearestEnemy(world, here, [&](engine::Object& e, pilot::Kind) {
    if (&e == skip) return false;
    if (!e.getComponent<ZombieAI>()) return true;
    return glm::length(pilot::flat(e.transform().position() - here)) < kZombieRange;
  });
}

}  // namespace

std::string CarPilot::drive(engine::World& world, engine::Object& car, const std::string& source) {
  wantNitro_ = false;
  const std::string action = decide(world, car, source);
  nitro(world, wantNitro_);
  return action;
}

std::string CarPilot::decide(engine::World& world, engine::Object& car, const std::string& source) {
  const double now = world.time().time;
  auto* wheel = car.getComponent<car_physics::CarController>();
  const float speed = wheel ? wheel->speed : 0.0f;
  const glm::vec3 here = car.transform().position();
  const pilot::Sighting seen = carTarget(world, here, now < avoidUntil_ ? avoided_.get() : nullptr);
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
    pedals(source, speed > 1.0f ? -1.0f : 0.0f, 0);
    return "wait";
  }
  // Wedged: pushing one way and not moving for a while, it pushes the other way with the wheel
  // over, then straight on past what held it. Each time it turns the other way, so an
  // obstacle in its path is got round on one side or the other.
  if (std::fabs(lastGas_) > 0.2f && std::fabs(speed) < 0.6f) {
    if (stuckSince_ < 0) stuckSince_ = now;
    if (now - stuckSince_ > 1.5) {
      escapeUntil_ = now + 1.4;
      pullUntil_ = escapeUntil_ + 1.0;
      escapeGas_ = lastGas_ > 0 ? -1.0f : 1.0f;
      escapeSteer_ = -escapeSteer_;
      stuckSince_ = -1;
    }
  } else {
    stuckSince_ = -1;
  }
  if (now < escapeUntil_) {
    pedals(source, escapeGas_, escapeSteer_);
    return escapeGas_ < 0 ? "back out" : "pull out";
  }
  if (now < pullUntil_) {
    pedals(source, -escapeGas_, 0);
    return "get round";
  }
  if (now < reverseUntil_) {
    pedals(source, -1, reverseSteer_);
    return "back round";
  }
  const bool ram = rammed(*seen.enemy);
  const float distance = seen.distance;
  const glm::vec3 goal = seen.enemy->transform().position();
  const glm::vec3 head = distance > kDirectRange && (ram || distance > standOff) ? pilot::nextCorner(world, here, goal) - here
                                                                                 : goal - here;
  const float turn = pilot::turnTowards(car.transform().forward(), head);
  const float steer = std::clamp(turn / 0.4f, -1.0f, 1.0f);
  // Close by and off the nose: a car cannot turn on the spot, so it backs round, the wheel the
  // other way, until the nose comes onto its target.
  const float offNose = ram ? 0.6f : 0.35f;
  if (distance < (ram ? kDirectRange : standOff) && std::fabs(turn) > offNose) {
    reverseUntil_ = now + 0.25;
    reverseSteer_ = turn > 0 ? -1.0f : 1.0f;
    pedals(source, -1, reverseSteer_);
    return "back round";
  }
  if (ram) {
    // Flat out at it; lift off only to make a tight turn at speed.
    pedals(source, speed > 12 && std::fabs(turn) > 0.7f ? 0.0f : 1.0f, steer);
    return "ram";
  }
  if (distance < kTooClose) {
    pedals(source, -1, 0);
    return "back off";
  }
  // A long straight run to a robot far off: the nitro, held like a finger on its button.
  wantNitro_ = distance > fireRange && std::fabs(turn) < 0.2f && speed > 5;
  // On target while the nose points within the robot's breadth of it.
  const bool linedUp = std::fabs(turn) < std::max(0.06f, std::atan(kTargetHalfWidth / distance)) && distance < fireRange;
  // Roll in to the stand-off distance, then hold there while the guns work (creeping on to
  // bring the nose round).
  const float hold = std::fabs(turn) > 0.08f ? (speed > 2.0f ? 0.0f : 0.4f) : (speed > 1.0f ? -1.0f : 0.0f);
  const float gas = distance > standOff ? (std::fabs(turn) > 0.8f ? 0.6f : 1.0f) : hold;
  pedals(source, speed > 14 && std::fabs(turn) > 0.5f ? 0.0f : gas, steer);
  GameManager* gm = GameManager::instance.get();
  if (linedUp && now >= nextVolley_ && gm && pilot::tapWidget(world, pilot::shownWidget(gm->rcc_Canvas.get(), "Fire"))) {
    nextVolley_ = now + volleyPause;
    return "fire";
  }
  return distance > fireRange ? "drive" : "line up";
}

void CarPilot::nitro(engine::World& world, bool on) {
  if (on == nitroHeld_) return;
  GameManager* gm = GameManager::instance.get();
  if (pilot::holdWidget(world, pilot::shownWidget(gm ? gm->rcc_Canvas.get() : nullptr, "Nitro"), kNitroFinger, on))
    nitroHeld_ = on;
}

void CarPilot::release(engine::World& world) { nitro(world, false); }

void CarPilot::pedals(const std::string& source, float gas, float steer) {
  lastGas_ = gas;
  lastSteer_ = steer;
  engine::Input::setAxis("Vertical", gas, source);
  engine::Input::setAxis("Horizontal", steer, source);
}

}  // namespace ironshift
