/*
 * Makes the lane, driver and spawner components known to the world's types under their names.
 */
#include "traffic/install.h"

#include "core/world.h"
#include "traffic/traffic.h"

namespace traffic {

void installTraffic(engine::World& world) {
  world.types().add<TrafficLane>("TrafficLane");
  world.types().add<TrafficDriver>("TrafficDriver");
  world.types().add<TrafficSpawner>("TrafficSpawner");
}

}  // namespace traffic
