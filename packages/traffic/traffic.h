#pragma once
// Traffic: cars that drive lanes of a road graph. A lane is an object whose children are its
// points in driving order; its end may lead on to other lanes (a junction picks one at
// random). A car follows its lane at its cruising speed, slows to keep its distance from
// whatever is ahead of it (another car, the player, a wreck) and stops when blocked.

#include <vector>

#include "core/handle.h"
#include "reflect/reflector.h"
#include "scene/component.h"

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

  void onEnable() override { speed = 0; }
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
};

}  // namespace traffic
