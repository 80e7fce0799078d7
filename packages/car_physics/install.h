#pragma once
// The car physics package's entry point: CarController, CarPedal and CarChaseCamera. The car
// needs the physics concern (its raycast vehicle) installed first.

namespace engine {
class World;
}

namespace car_physics {

void installCarPhysics(engine::World& world);

}  // namespace car_physics
