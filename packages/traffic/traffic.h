#pragma once
// Traffic: cars that drive lanes of a road graph. A lane is an object whose children are its
// points in driving order; its end may lead on to other lanes (a junction picks one at
// random). A car follows its lane at its cruising speed, slows to keep its distance from
// whatever is ahead of it (another car, the player, a wreck) and stops when blocked.

#include <memory>
#include <string>
#include <vector>

#include "core/handle.h"
#include "reflect/reflector.h"
#include "scene/component.h"
#include "scene/template.h"

namespace traffic {

class TrafficLane : public engine::Component {
 public:
  // Lanes a car may take at this lane's end; none and `loop` set: back to its first point.
  std::vector<engine::Handle<engine::Object>> next;
  bool loop = true;

  size_t pointCount() const { return object().childCount(); }
  glm::vec3 point(size_t i) const;

  static void reflect(engine::Reflector<TrafficLane>& r) {
    r.field("next", &TrafficLane::next).field("loop", &TrafficLane::loop);
  }
};

class TrafficDriver : public engine::Component {
 public:
  engine::Handle<TrafficLane> lane;
  int point = 0;               // the lane point it heads for
  float cruiseSpeed = 8;       // units per second
  float acceleration = 4;      // units per second², speeding up and braking alike
  float turnSpeed = 90;        // degrees per second
  float keepDistance = 8;      // from the car's centre to what is ahead, at cruising speed
  float stopDistance = 3.5f;   // nearer than this (centre to obstacle) it stands
  float reachRadius = 2;       // a point this near counts as reached
  float speed = 0;             // now
  bool blocked = false;        // something stands within stopDistance ahead

  // Distance to the nearest thing ahead within `keepDistance` (or keepDistance when none).
  float clearAhead() const;

  void onEnable() override {
    speed = 0;
    nextProbe_ = 0;
  }
  void onFrame() override;

  static void reflect(engine::Reflector<TrafficDriver>& r) {
    r.field("lane", &TrafficDriver::lane)
        .field("point", &TrafficDriver::point)
        .field("cruiseSpeed", &TrafficDriver::cruiseSpeed)
        .field("acceleration", &TrafficDriver::acceleration)
        .field("turnSpeed", &TrafficDriver::turnSpeed)
        .field("keepDistance", &TrafficDriver::keepDistance)
        .field("stopDistance", &TrafficDriver::stopDistance)
        .field("reachRadius", &TrafficDriver::reachRadius)
        .field("speed", &TrafficDriver::speed)
        .field("blocked", &TrafficDriver::blocked);
  }

 private:
  // Moves on to the next point, or onto the next lane at this one's end.
  void advancePoint();
  // Distance to the nearest thing the look-ahead ray hits, or a negative number for none.
  float probe() const;

  float gap_ = 0;          // the last look-ahead's answer
  double nextProbe_ = 0;   // game time of the next look-ahead
};

// Keeps a road graph busy: up to `count` cars drawn from the weapon effects' object pool, each
// put on the next lane point (taken in turn) away from the player and from other cars, facing
// along its lane; the car templates are taken in turn too. A car
// that leaves the road (wrecked and parked back in its pool, or destroyed) is replaced
// `respawnDelay` seconds later, so wrecked traffic comes back whole somewhere else; a raised
// `count` adds cars at once.
class TrafficSpawner : public engine::Component {
 public:
  std::vector<std::shared_ptr<engine::Template>> cars;  // taken in turn; pooled when their root has a PoolObject
  std::vector<engine::Handle<TrafficLane>> lanes;
  int count = 3;
  float respawnDelay = 5;
  std::string avoidTag = "Player";  // no car appears within `avoidDistance` of these
  float avoidDistance = 35;
  float clearance = 10;  // nor within this of another car it keeps
  int onRoad = 0;        // read-out: its cars driving now

  // Puts one car on the road now if a free lane point can be found; false when none was.
  bool SpawnCar();

  void onFrame() override;

  static void reflect(engine::Reflector<TrafficSpawner>& r) {
    r.field("cars", &TrafficSpawner::cars)
        .field("lanes", &TrafficSpawner::lanes)
        .field("count", &TrafficSpawner::count)
        .field("respawnDelay", &TrafficSpawner::respawnDelay)
        .field("avoidTag", &TrafficSpawner::avoidTag)
        .field("avoidDistance", &TrafficSpawner::avoidDistance)
        .field("clearance", &TrafficSpawner::clearance)
        .field("onRoad", &TrafficSpawner::onRoad);
    r.op("SpawnCar", &TrafficSpawner::SpawnCar);
  }

 private:
  std::vector<engine::Handle<engine::Object>> driving_;
  std::vector<double> due_;  // game times at which cars are wanted on the road
  size_t cursor_ = 0;        // the lane point the next search starts from
  size_t made_ = 0;          // cars put on the road, for taking the templates in turn
  bool freeAt(const glm::vec3& p) const;
};

}  // namespace traffic
