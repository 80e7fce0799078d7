/*
 * Registers the saved-progress types first, then the level types.
 */
#include "game_types.h"

#include "level/register.h"

namespace ironshift {

void registerGameTypes(engine::World& world) {
  registerProgressTypes(world);
  registerLevelTypes(world);
}

}  // namespace ironshift
