#include "app/install_game.h"

#include "core/world.h"

#if IRONSHIFT_HAS_GAME
#include "game_types.h"
#endif

namespace ironshift {

void installGame(engine::World& world) {
#if IRONSHIFT_HAS_GAME
  registerGameTypes(world);
#else
  (void)world;
#endif
}

}  // namespace ironshift
