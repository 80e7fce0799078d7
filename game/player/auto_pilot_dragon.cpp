#include "player/auto_pilot_dragon.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "core/world.h"
#include "input/input.h"
#include "level/game_manager.h"
#include "player/auto_pilot_sight.h"
#include "player/dragon_form.h"
#include "scene/object.h"

namespace ironshift {
namespace {

// Its fire button keeps a finger of its own, so the stick can move meanwhile.
constexpr int kFireFinger = 7;
constexpr const char* kDownKey = "C";
constexpr float kReachAbove = 6;
// The breath's reach, and the claw attack's length (its layer drops after 1.5 s).
constexpr float kBreathRange = 14;
constexpr double kBreathPause = 1.6;
// An enemy it has gone for this long and not finished is out of its fire's reach (behind a
// wall, wedged): it tries others for a while.
constexpr double kGiveUpAfter = 25.0;
// One it has breathed on this long without finishing it is out of the fire's reach (a wall
// between them): standing there only lets the others shoot and bite.
constexpr double kFireStallAfter = 8.0;

// What its fire does not hurt (zombies) it crushes underfoot only when it comes this close:
// chasing them across the city pays a few points for a long walk.
constexpr float kTrampleReach = 15;
// Health boxes are fetched while no enemy is this close.
constexpr float kFetchWhileClear = 22;

// The nearest enemy its fire hurts or its feet crush, on the ground (what flies overhead is out
// of its reach on foot); one to crush only when close, or when nothing else is about.
pilot::Sighting dragonTarget(engine::World& world, const glm::vec3& here, const engine::Object* skip) {
  auto onGround = [&](engine::Object& e) { return &e != skip && pilot::bodyHeight(e) - here.y <= kReachAbove; };
  const pilot::Sighting worth = pilot::nearestEnemy(world, here, [&](engine::Object& e, pilot::Kind) {
    if (!onGround(e)) return false;
    return pilot::hurtByWeapons(e) || glm::length(pilot::flat(e.transform().position() - here)) <= kTrampleReach;
  });
  if (worth.enemy) return worth;
  return pilot::nearestEnemy(world, here, [&](engine::Object& e, pilot::Kind) { return onGround(e); });
}

engine::Object* dragonControls() {
  GameManager* gm = GameManager::instance.get();
  return gm ? gm->dragon_canvas.get() : nullptr;
}

}  // namespace

void DragonPilot::release(engine::World& world, const std::string& source) {
  if (fireHeld_) pilot::holdWidget(world, pilot::shownWidget(dragonControls(), "Fire"), kFireFinger, false);
  fireHeld_ = false;
  if (downHeld_) engine::Input::setButtonUp(kDownKey, source);
  downHeld_ = false;
}

std::string DragonPilot::drive(engine::World& world, engine::Object& dragon, const std::string& source) {
  const double now = world.time().time;
  auto* flight = dragon.getComponent<HelicopterController>();
  const bool flying = flight && flight->isActiveAndEnabled();
  switch (phase_) {
    case Phase::TakeOff:
      if (pilot::tapWidget(world, pilot::shownWidget(dragonControls(), "Fly"))) {
        phase_ = Phase::Climb;
        phaseUntil_ = now + flightSeconds;
      }
      return "take off";
    case Phase::Climb:
      if (now < phaseUntil_) return "climb";
      engine::Input::setButtonDown(kDownKey, source);
      downHeld_ = true;
      phase_ = Phase::Descend;
      return "descend";
    case Phase::Descend:
      if (flying) return "descend";
      engine::Input::setButtonUp(kDownKey, source);
      downHeld_ = false;
      phase_ = Phase::Fight;
      return "landed";
    case Phase::Fight:
      break;
  }
  const glm::vec3 here = dragon.transform().position();
  const engine::Object* skip = now < avoidUntil_ ? avoided_.get() : nullptr;
  const pilot::Sighting seen = dragonTarget(world, here, skip);
  GameManager* gm = GameManager::instance.get();
  const engine::Object* view = gm ? gm->dragonCamera.get() : nullptr;
  // The health boxes by the start first, while nothing is close: packs for later.
  float boxDistance = 0;
  if (engine::Object* box = boxes_.nearest(world, here, boxDistance);
      box && (!seen.enemy || seen.distance > kFetchWhileClear)) {
    release(world, source);
    pilot::pushStick(view, box->transform().position() - here, 1.0f, source);
    return "fetch health";
  }
  engine::Object* target = seen.enemy;
  const float distance = seen.distance;
  if (target != chased_.get()) {
    chased_ = target;
    closest_ = distance;
    closerSince_ = now;
    chasedSince_ = now;
    firingSince_ = -1;
  } else if (target && (now - chasedSince_ > kGiveUpAfter || (firingSince_ >= 0 && now - firingSince_ > kFireStallAfter))) {
    avoided_ = target;
    avoidUntil_ = now + 15.0;
    chased_ = engine::Handle<engine::Object>();
  } else if (distance < closest_ - 2.0f) {
    closest_ = distance;
    closerSince_ = now;
  } else if (target && distance > fireRange && now - closerSince_ > 5.0) {
    avoided_ = target;
    avoidUntil_ = now + 15.0;
    chased_ = engine::Handle<engine::Object>();
  }
  if (!target) {
    release(world, source);
    return "wait";
  }
  const glm::vec3 aim = target->transform().position() - here;
  const float turn = pilot::turnTowards(dragon.transform().forward(), aim);
  // What its fire does not hurt it walks over.
  const bool trample = !pilot::hurtByWeapons(*target);
  const bool inRange = !trample && distance <= fireRange;
  if (!inRange) {
    glm::vec3 way = pilot::nextCorner(world, here, target->transform().position()) - here;
    const float moved = glm::length(pilot::flat(here - lastPlace_));
    lastPlace_ = here;
    if (now < sidestepUntil_) {
      way = glm::vec3(way.z, 0, -way.x) * sidestepSign_;
    } else if (moved < 0.02f) {
      if (stuckSince_ < 0) stuckSince_ = now;
      if (now - stuckSince_ > 1.0) {
        sidestepUntil_ = now + 1.2;
        sidestepSign_ = -sidestepSign_;
        stuckSince_ = -1;
      }
    } else {
      stuckSince_ = -1;
    }
    pilot::pushStick(view, way, 1.0f, source);
  } else if (std::fabs(turn) > 0.1f) {
    pilot::pushStick(view, aim, 0.25f, source);  // a gentle push turns it on the spot
  }
  const bool shoot = inRange && std::fabs(turn) <= 0.15f;
  if (shoot && firingSince_ < 0) firingSince_ = now;
  if (shoot != fireHeld_) {
    if (pilot::holdWidget(world, pilot::shownWidget(dragonControls(), "Fire"), kFireFinger, shoot)) fireHeld_ = shoot;
  }
  // The claw's attack breathes fire on what stands close in front.
  if (shoot && distance <= kBreathRange && now >= nextBreath_ &&
      pilot::tapWidget(world, pilot::shownWidget(dragonControls(), "Claw")))
    nextBreath_ = now + kBreathPause;
  if (shoot) return "breathe fire";
  if (trample) return "trample";
  return inRange ? "turn" : "approach";
}

}  // namespace ironshift
