#pragma once

namespace engine {
class World;
}

namespace traffic {

// Registers the lane and the car.
void installTraffic(engine::World& world);

}  // namespace traffic
