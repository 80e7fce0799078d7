/*
 * Turns the object by rate times frame time, so 30 degrees per second over 0.02 seconds adds 0.6
 * degrees.
 */
#include "frontend/turn_table.h"

#include "core/world.h"
#include "scene/transform.h"

namespace ironshift {

void TurnTable::onFrame() {
  transform().rotate(glm::vec3(0.0f, 1.0f, 0.0f), degreesPerSecond * world().time().deltaTime, engine::Space::World);
}

}  // namespace ironshift
