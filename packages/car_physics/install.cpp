/*
 * Adds the package's four component types, the engine sound among them, to the world's type
 * registry, each under its own class name as the key.
 */
#include "car_physics/install.h"

#include "car_physics/car_camera.h"
#include "car_physics/car_controller.h"
#include "car_physics/car_engine_sound.h"
#include "car_physics/car_pedal.h"
#include "core/world.h"

namespace car_physics {

void installCarPhysics(engine::World& world) {
  world.types().add<CarController>("CarController");
  world.types().add<CarPedal>("CarPedal");
  world.types().add<CarChaseCamera>("CarChaseCamera");
  world.types().add<CarEngineSound>("CarEngineSound");
}

}  // namespace car_physics
