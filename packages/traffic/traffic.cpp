#include "traffic/traffic.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/world.h"
#include "physics/collider.h"
#include "physics/physics_world.h"
#include "weapon_effects/object_pool.h"

namespace traffic {

namespace {

glm::vec3 flat(glm::vec3 v) {
  v.y = 0;
  return v;
}

// The probe runs at bumper height, over kerbs and under nothing a car passes beneath.
constexpr float kProbeHeight = 0.8f;
// This near the stop distance it counts as standing.
constexpr float kStandTolerance = 0.05f;
// The look-ahead ray reaches this far past the keep distance. With nothing on the whole ray,
// nothing can come within the keep distance head-on before the car and it close that margin,
// so the next look waits (a tenth of a second at most: what steps in from the side is seen
// that late).
constexpr float kLookBeyond = 4.0f;
constexpr float kClearProbeInterval = 0.1f;

}  // namespace

glm::vec3 TrafficLane::point(size_t i) const {
  engine::Object* p = object().child(i);
  return p ? p->transform().position() : transform().position();
}

float TrafficDriver::probe() const {
  auto* physics = world().system<engine::PhysicsWorld>();
  if (!physics) return -1;
  const glm::vec3 forward = flat(transform().forward());
  if (glm::dot(forward, forward) < 1e-6f) return -1;
  const glm::vec3 dir = glm::normalize(forward);
  const glm::vec3 origin = transform().position() + glm::vec3(0, kProbeHeight, 0);
  // Its own colliders and triggers (sensors, zones) are no obstacle.
  for (const auto& hit : physics->raycastAll(origin, dir, keepDistance + kLookBeyond, engine::kAllLayers,
                                             engine::QueryTriggers::Ignore)) {
    if (!hit.collider || hit.collider->object().isDescendantOf(object()) || &hit.collider->object() == &object())
      continue;
    return hit.distance;
  }
  return -1;
}

float TrafficDriver::clearAhead() const {
  const float hit = probe();
  return hit < 0 ? keepDistance : std::min(keepDistance, hit);
}

void TrafficDriver::advancePoint() {
  if (!lane) return;
  ++point;
  if (static_cast<size_t>(point) < lane->pointCount()) return;
  std::vector<TrafficLane*> choices;
  for (const auto& n : lane->next)
    if (auto* l = n ? n->getComponent<TrafficLane>() : nullptr) choices.push_back(l);
  if (!choices.empty()) {
    lane = choices[static_cast<size_t>(world().random().range(0, static_cast<int>(choices.size())))];
    point = 0;
  } else if (lane->loop) {
    point = 0;
  } else {
    point = static_cast<int>(lane->pointCount()) - 1;
    lane = nullptr;  // the end of the road: it parks there
  }
}

void TrafficDriver::onFrame() {
  const float dt = world().time().deltaTime;
  if (dt <= 0) return;
  float wanted = 0;
  if (lane && lane->pointCount() > 0) {
    if (point < 0 || static_cast<size_t>(point) >= lane->pointCount()) point = 0;
    glm::vec3 to = flat(lane->point(static_cast<size_t>(point)) - transform().position());
    if (glm::length(to) < reachRadius) {
      advancePoint();
      if (lane) to = flat(lane->point(static_cast<size_t>(point)) - transform().position());
    }
    if (lane && glm::dot(to, to) > 1e-6f) {
      // Turns towards the point at its turn speed.
      const glm::quat goal = glm::quatLookAtLH(glm::normalize(to), glm::vec3(0, 1, 0));
      const glm::quat now = transform().rotation();
      const float angle = glm::degrees(2.0f * std::acos(std::min(1.0f, std::fabs(glm::dot(now, goal)))));
      const float step = angle > 1e-3f ? std::min(1.0f, turnSpeed * dt / angle) : 1.0f;
      transform().setRotation(glm::slerp(now, goal, step));
      wanted = cruiseSpeed;
      // Slows through sharp turns so it does not run wide of the lane.
      if (angle > 45) wanted *= 0.5f;
    }
  }
  // Keeps its distance: within it, no faster than it can brake to a stand at the stop distance.
  const float brake = 2 * acceleration;
  const double now = world().time().time;
  if (now >= nextProbe_) {
    const float hit = probe();
    gap_ = hit < 0 ? keepDistance : std::min(keepDistance, hit);
    const float closing = 2 * std::max({cruiseSpeed, speed, 1.0f});
    nextProbe_ = hit < 0 ? now + std::min(kClearProbeInterval, kLookBeyond / closing) : now;
  }
  const float gap = gap_;
  blocked = gap <= stopDistance + kStandTolerance;
  if (gap < keepDistance) wanted = std::min(wanted, std::sqrt(2 * brake * std::max(0.0f, gap - stopDistance)));
  speed = speed < wanted ? std::min(wanted, speed + acceleration * dt) : std::max(wanted, speed - brake * dt);
  if (blocked) speed = 0;
  transform().translate(flat(transform().forward()) * speed * dt, engine::Space::World);
}

// --- TrafficSpawner ---

bool TrafficSpawner::freeAt(const glm::vec3& p) const {
  for (engine::Object* o : world().findAllWithTag(avoidTag))
    if (o->activeInHierarchy() && glm::length(flat(o->transform().position() - p)) < avoidDistance) return false;
  for (const auto& car : driving_)
    if (car && glm::length(flat(car->transform().position() - p)) < clearance) return false;
  return true;
}

bool TrafficSpawner::SpawnCar() {
  std::vector<TrafficLane*> roads;
  size_t points = 0;
  for (const auto& l : lanes)
    if (l && l->pointCount() > 0) {
      roads.push_back(l.get());
      points += l->pointCount();
    }
  if (roads.empty() || cars.empty()) return false;
  // Every lane point in turn, from where the last search stopped: new cars spread over the
  // roads, and the game's random draws stay the rest of the level's.
  for (size_t tried = 0; tried < points; ++tried) {
    size_t k = cursor_++ % points;
    TrafficLane* lane = roads.front();
    for (TrafficLane* l : roads) {
      if (k < l->pointCount()) {
        lane = l;
        break;
      }
      k -= l->pointCount();
    }
    const glm::vec3 where = lane->point(k);
    if (!freeAt(where)) continue;
    const auto& tmpl = cars[made_++ % cars.size()];
    if (!tmpl) continue;
    const size_t next = (k + 1) % lane->pointCount();
    glm::vec3 along = flat(lane->point(next) - where);
    if (glm::dot(along, along) < 1e-6f) along = glm::vec3(0, 0, 1);
    const glm::quat facing = glm::quatLookAtLH(glm::normalize(along), glm::vec3(0, 1, 0));
    engine::Object& car = weapons::spawn(world(), tmpl, where, facing);
    if (auto* driver = car.getComponent<TrafficDriver>()) {
      driver->lane = lane;
      driver->point = static_cast<int>(next);
    }
    driving_.push_back(&car);
    return true;
  }
  return false;
}

void TrafficSpawner::onFrame() {
  // A car parked in its pool is inactive; one destroyed reads empty. Either has left the road.
  const double now = world().time().time;
  for (auto it = driving_.begin(); it != driving_.end();) {
    if (*it && (*it)->activeSelf() && !(*it)->destroyPending()) {
      ++it;
      continue;
    }
    it = driving_.erase(it);
    due_.push_back(now + respawnDelay);
  }
  // Cars wanted beyond those driving or on their way (the first frame, a raised count) come now.
  while (static_cast<int>(driving_.size() + due_.size()) < count) due_.push_back(now);
  std::sort(due_.begin(), due_.end());
  while (!due_.empty() && due_.front() <= now && static_cast<int>(driving_.size()) < count) {
    // No free point now: try again next frame.
    if (!SpawnCar()) break;
    due_.erase(due_.begin());
  }
  onRoad = static_cast<int>(driving_.size());
}

}  // namespace traffic
