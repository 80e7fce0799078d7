#include "player/auto_pilot_car.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "car_physics/car_controller.h"
#include "core/world.h"
#include "input/input.h"
#include "level/game_manager.h"
#include "player/auto_pilot_sight.h"
#include "scene/object.h"

namespace ironshift {

std::string CarPilot::drive(engine::World& world, engine::Object& car, const std::string& source) {
  const double now = world.time().time;
  auto* wheel = car.getComponent<car_physics::CarController>();
  const float speed = wheel ? wheel->speed : 0.0f;
  const glm::vec3 here = car.transform().position();
  const pilot::Sighting seen = pilot::nearestEnemy(world, here, pilot::shootable(here));
  engine::Object* target = seen.enemy;
  const float distance = seen.distance;
  if (!target) return "wait";

  if (now < reverseUntil_) {
    engine::Input::setAxis("Vertical", -1, source);
    engine::Input::setAxis("Horizontal", reverseSteer_, source);
    return "back out";
  }
  const glm::vec3 aim = target->transform().position() - here;
  const glm::vec3 head = distance > fireRange ? pilot::nextCorner(world, here, target->transform().position()) - here : aim;
  const float turn = pilot::turnTowards(car.transform().forward(), head);
  engine::Input::setAxis("Horizontal", std::clamp(turn / 0.4f, -1.0f, 1.0f), source);

  if (distance > fireRange || std::fabs(turn) > 0.12f) {
    // Cars turn only while they roll: keep moving, slower in a tight turn.
    const float gas = std::fabs(turn) > 0.8f ? 0.6f : 1.0f;
    engine::Input::setAxis("Vertical", speed > 14 && std::fabs(turn) > 0.5f ? 0.0f : gas, source);
    // Pressed against a wall with the gas down: back out, turning the other way.
    if (std::fabs(speed) < 0.6f) {
      if (stuckSince_ < 0) stuckSince_ = now;
      if (now - stuckSince_ > 1.5) {
        reverseUntil_ = now + 1.4;
        reverseSteer_ = turn > 0 ? -1.0f : 1.0f;
        stuckSince_ = -1;
      }
    } else {
      stuckSince_ = -1;
    }
    return distance > fireRange ? "drive" : "line up";
  }
  stuckSince_ = -1;
  // Lined up: roll on slowly while firing, a moving car is a harder target than a parked one,
  // but brake short of ramming it.
  engine::Input::setAxis("Vertical", distance < 12 ? (speed > 1.0f ? -1.0f : 0.0f) : (speed > 8 ? 0.0f : 0.5f), source);
  GameManager* gm = GameManager::instance.get();
  if (now >= nextVolley_ && gm && pilot::tapWidget(world, pilot::shownWidget(gm->rcc_Canvas.get(), "Fire"))) {
    nextVolley_ = now + volleyPause;
    return "fire";
  }
  return "aim";
}

}  // namespace ironshift
