#include "player/auto_pilot_car.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include <glm/geometric.hpp>

#include "car_physics/car_controller.h"
#include "core/world.h"
#include "enemies/enemy_robot.h"
#include "enemies/gunners.h"
#include "enemies/zombies.h"
#include "input/input.h"
#include "level/game_manager.h"
#include "navigation/navigation_world.h"
#include "physics/physics_world.h"
#include "physics/shape_colliders.h"
#include "player/auto_pilot_sight.h"
#include "scene/object.h"
#include "scene/transform.h"

namespace ironshift {
namespace {

// The nitro button keeps a finger of its own, so the FIRE button can be tapped meanwhile.
constexpr int kNitroFinger = 8;
// Close enough that the street between is clear: head straight at it.
constexpr float kDirectRange = 10;
// How long it chases one enemy without getting this much closer before it tries another, and
// for how long.
constexpr double kGiveUpAfter = 15;
constexpr float kCloser = 5;
constexpr double kAvoidFor = 20;
// Closer than this a robot or turret is too near for the guns (the shots leave past it): back off.
constexpr float kTooClose = 7;
// Half the length of the car, from its middle to its nose.
constexpr float kCarHalfLength = 2.1f;
// Half the breadth of a robot or turret, for lining up on it.
constexpr float kTargetHalfWidth = 1.5f;
// Zombies come on without end and pay little: worth a swerve only when they are this close.
constexpr float kZombieRange = 12;
// A path's corner is the corner of a building: the car passes it this far out.
constexpr float kCornerClearance = 2.5f;
// Wedged twice this close together within this long, the way through there is blocked for a
// car: for this long it takes no way that passes this close to the spot.
constexpr float kWedgeSpot = 8;
constexpr double kWedgeAgain = 40;
constexpr double kBlockedFor = 90;
constexpr float kBlockedReach = 5;
// Pushing hard for most of this stretch (seconds) and getting less far than this is wedged too.
constexpr double kStretch = 6;
constexpr float kStretchProgress = 3;
// It keeps this far out of deadly water, and enemies standing in or beside it are left alone.
constexpr float kWaterMargin = 3;
// How far ahead it looks for water: its length plus the ground it covers in this long.
constexpr float kLookAheadSeconds = 1.2f;
// A wall this far ahead of the nose (plus the ground it covers in `kWallSeconds`) with its way
// round a turn sharper than `kWallTurn` (radians): the car backs round before it drives on.
constexpr float kWallReach = 1.5f;
constexpr float kWallSeconds = 0.3f;
constexpr float kWallTurn = 0.6f;
constexpr double kWallBackFor = 0.8;
// The component of a volume that kills at a touch, by its registered name (it lives with the
// level's hazards).
constexpr const char* kDeadlyVolume = "ontriggerenter";

// Robots and turrets are for the guns, the rest for running over.
bool rammed(engine::Object& e) { return !e.getComponent<EnemyFireGroundedRobot>() && !e.getComponent<TurretFireGrounded>(); }

// What the car goes for: the nearest robot or turret for the guns, foot soldier, tank or small
// enemy car to run over, or a zombie close by.
pilot::Sighting carTarget(engine::World& world, const glm::vec3& here,
                          const std::function<bool(engine::Object&)>& offLimits) {
  return pilot::nearestEnemy(world, here, [&](engine::Object& e, pilot::Kind) {
    if (offLimits(e)) return false;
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
  if (!scanned_) scanDeadlyAreas(world);
  std::erase_if(avoided_, [&](const Avoided& a) { return !a.enemy || a.until < now; });
  // The nearest enemy it is not avoiding, off the water, on a way that does not lead through
  // a spot where it was wedged again and again; when every way of the nearest few does, the
  // nearest.
  pilot::Sighting seen, nearest;
  std::vector<glm::vec3> path, nearestPath;
  std::vector<const engine::Object*> tried;
  auto* nav = world.system<engine::NavigationWorld>();
  for (int tries = 0; tries < 4; ++tries) {
    seen = carTarget(world, here, [&](engine::Object& e) {
      return std::find(tried.begin(), tried.end(), &e) != tried.end() || avoiding(e, now) ||
             inDeadlyArea(e.transform().position(), 2 * kWaterMargin);
    });
    if (!seen.enemy) break;
    path = nav && nav->hasMesh() ? nav->findPath(here, seen.enemy->transform().position()) : std::vector<glm::vec3>();
    if (!throughBlockedSpot(path, here, now)) break;
    if (!nearest.enemy) {
      nearest = seen;
      nearestPath = path;
    }
    tried.push_back(seen.enemy);
    seen = pilot::Sighting();
  }
  if (!seen.enemy && nearest.enemy) {
    seen = nearest;
    path = std::move(nearestPath);
  }
  // Everything left is one it gave up on: better to try again than to stand still.
  if (!seen.enemy && !avoided_.empty()) {
    seen = carTarget(world, here, [&](engine::Object& e) { return inDeadlyArea(e.transform().position(), 2 * kWaterMargin); });
    if (seen.enemy)
      path = nav && nav->hasMesh() ? nav->findPath(here, seen.enemy->transform().position()) : std::vector<glm::vec3>();
  }
  // One it has gone for this long without getting closer (out of reach, on a roof, wedged)
  // and not finished is left alone for a while.
  if (seen.enemy != target_.get() || (seen.enemy && seen.distance < closest_ - kCloser)) {
    if (seen.enemy != target_.get()) closest_ = std::numeric_limits<float>::max();
    target_ = seen.enemy;
    chasedSince_ = now;
    if (seen.enemy) closest_ = seen.distance;
  } else if (seen.enemy && now - chasedSince_ > kGiveUpAfter) {
    avoided_.push_back({target_, now + kAvoidFor});
    target_ = engine::Handle<engine::Object>();
  }
  // Water ahead: brake, and back away from it with the wheel over.
  const glm::vec3 ahead = here + car.transform().forward() * (2.5f + std::max(speed, 0.0f) * kLookAheadSeconds);
  if (inDeadlyArea(ahead, kWaterMargin) && now >= reverseUntil_) {
    reverseUntil_ = now + 1.0;
    reverseSteer_ = -reverseSteer_;
  }
  if (!seen.enemy) {
    pedals(source, speed > 1.0f ? -1.0f : 0.0f, 0);
    return "wait";
  }
  // Wedged: pushing one way and not moving for a while, or pushing hard for a stretch and
  // getting nowhere (sliding along a wall), it pushes the other way with the wheel over, then
  // straight on past what held it. Each time it turns the other way, so an obstacle in its path
  // is got round on one side or the other.
  bool stuck = false;
  if (std::fabs(lastGas_) > 0.2f && std::fabs(speed) < 0.6f) {
    if (stuckSince_ < 0) stuckSince_ = now;
    stuck = now - stuckSince_ > 1.5;
  } else {
    stuckSince_ = -1;
  }
  if (std::fabs(lastGas_) > 0.5f) pushing_ += world.time().deltaTime;
  if (now - stretchFrom_ >= kStretch) {
    stuck = stuck || (pushing_ > 0.75 * kStretch && glm::length(pilot::flat(here - stretchAt_)) < kStretchProgress);
    stretchFrom_ = now;
    stretchAt_ = here;
    pushing_ = 0;
  }
  if (stuck && now >= pullUntil_) {
    wedged(here, now);
    escapeUntil_ = now + 1.4;
    pullUntil_ = escapeUntil_ + 1.0;
    escapeGas_ = lastGas_ > 0 ? -1.0f : 1.0f;
    escapeSteer_ = -escapeSteer_;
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
  const glm::vec3 head = distance > kDirectRange && (ram || distance > standOff) ? corner(path, here, goal) - here
                                                                                 : goal - here;
  const float turn = pilot::turnTowards(car.transform().forward(), head);
  const float steer = std::clamp(turn / 0.4f, -1.0f, 1.0f);
  // Nose up to a wall with the way on far round: no room to turn there, so back round first.
  if (std::fabs(turn) > kWallTurn && wallAhead(world, car, speed)) {
    reverseUntil_ = now + kWallBackFor;
    reverseSteer_ = turn > 0 ? -1.0f : 1.0f;
    pedals(source, -1, reverseSteer_);
    return "back round";
  }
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
  const float onTarget = std::max(0.06f, std::atan(kTargetHalfWidth / distance));
  const bool linedUp = std::fabs(turn) < onTarget && distance < fireRange;
  // Roll in to the stand-off distance, then hold there while the guns work (creeping on to
  // bring the nose round until it is on target, so it never holds still off it).
  const float hold = std::fabs(turn) >= onTarget ? (speed > 2.0f ? 0.0f : 0.4f) : (speed > 1.0f ? -1.0f : 0.0f);
  const float gas = distance > standOff ? (std::fabs(turn) > 0.8f ? 0.6f : 1.0f) : hold;
  pedals(source, speed > 14 && std::fabs(turn) > 0.5f ? 0.0f : gas, steer);
  GameManager* gm = GameManager::instance.get();
  if (linedUp && now >= nextVolley_ && gm && pilot::tapWidget(world, pilot::shownWidget(gm->rcc_Canvas.get(), "Fire"))) {
    nextVolley_ = now + volleyPause;
    return "fire";
  }
  return distance > fireRange ? "drive" : "line up";
}

glm::vec3 CarPilot::corner(const std::vector<glm::vec3>& path, const glm::vec3& here, const glm::vec3& goal) const {
  for (size_t i = 0; i < path.size(); ++i) {
    if (glm::length(pilot::flat(path[i] - here)) <= 1.0f) continue;
    if (i + 1 >= path.size()) return path[i];
    // Out from the inside of the turn: away from where the path bends to.
    const glm::vec3 in = pilot::flat(path[i] - here), out = pilot::flat(path[i + 1] - path[i]);
    if (glm::length(out) < 0.1f) return path[i];
    const glm::vec3 away = glm::normalize(in) - glm::normalize(out);
    if (glm::length(away) < 0.1f) return path[i];
    return path[i] + glm::normalize(away) * kCornerClearance;
  }
  return goal;
}

bool CarPilot::throughBlockedSpot(const std::vector<glm::vec3>& path, const glm::vec3& here, double now) const {
  // From the first corner on: wedged at the spot itself, the way back out is open.
  for (size_t i = 0; i < path.size() && i < 3; ++i) {
    if (glm::length(pilot::flat(path[i] - here)) <= 1.0f) continue;
    const glm::vec3 from = pilot::flat(path[i]);
    const glm::vec3 along = i + 1 < path.size() ? pilot::flat(path[i + 1]) - from : glm::vec3(0);
    const float length2 = glm::dot(along, along);
    for (const Spot& s : blocked_) {
      if (s.until < now) continue;
      const glm::vec3 p = pilot::flat(s.at);
      const float t = length2 > 1e-4f ? std::clamp(glm::dot(p - from, along) / length2, 0.0f, 1.0f) : 0.0f;
      if (glm::length(p - (from + along * t)) < kBlockedReach) return true;
    }
  }
  return false;
}

bool CarPilot::wallAhead(engine::World& world, engine::Object& car, float speed) const {
  auto* physics = world.system<engine::PhysicsWorld>();
  if (!physics) return false;
  const glm::vec3 forward = pilot::flat(car.transform().forward());
  if (glm::length(forward) < 1e-3f) return false;
  // From the middle of the car at bonnet height, past its own nose.
  const float reach = kCarHalfLength + kWallReach + std::max(speed, 0.0f) * kWallSeconds;
  for (const engine::RaycastHit& h : physics->raycastAll(car.transform().position() + glm::vec3(0, 0.5f, 0),
                                                         glm::normalize(forward), reach, engine::kAllLayers,
                                                         engine::QueryTriggers::Ignore)) {
    if (h.collider->object().isDescendantOf(car) || &h.collider->object() == &car) continue;
    // What moves (an enemy, a bin, a pole) is driven into or pushed aside; only the fixed stops it.
    return h.rigidBody == nullptr;
  }
  return false;
}

bool CarPilot::avoiding(const engine::Object& enemy, double now) const {
  for (const Avoided& a : avoided_)
    if (a.enemy.get() == &enemy && a.until > now) return true;
  return false;
}

void CarPilot::wedged(const glm::vec3& here, double now) {
  std::erase_if(blocked_, [&](const Spot& s) { return s.until < now; });
  // Wedged again where it was a moment ago: the way through there is blocked for a car.
  if (now - lastWedge_ < kWedgeAgain && glm::length(pilot::flat(here - lastWedgeAt_)) < kWedgeSpot) {
    blocked_.push_back({here, now + kBlockedFor});
    if (target_) avoided_.push_back({target_, now + kAvoidFor});
  }
  lastWedge_ = now;
  lastWedgeAt_ = here;
}

void CarPilot::scanDeadlyAreas(engine::World& world) {
  scanned_ = true;
  deadly_.clear();
  world.forEachObject([&](engine::Object& o) {
    if (!o.activeInHierarchy()) return;
    bool deadly = false;
    for (const auto& c : o.components())
      if (c->type().name == kDeadlyVolume) deadly = true;
    if (!deadly) return;
    for (auto* box : o.getComponents<engine::BoxCollider>()) {
      const glm::vec3 centre = o.transform().position() + box->center;
      const glm::vec3 half = box->size * o.transform().lossyScale() * 0.5f;
      deadly_.push_back({{centre.x - half.x, centre.z - half.z}, {centre.x + half.x, centre.z + half.z}});
    }
  });
}

bool CarPilot::inDeadlyArea(const glm::vec3& p, float margin) const {
  for (const Area& a : deadly_)
    if (p.x > a.min.x - margin && p.x < a.max.x + margin && p.z > a.min.y - margin && p.z < a.max.y + margin) return true;
  return false;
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
