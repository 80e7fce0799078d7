#include "app/install_game.h"

#include "core/world.h"

#if IRONSHIFT_HAS_GAME
#include "enemies/install.h"
#include "game_types.h"
#include "player/install.h"
#endif

namespace ironshift {

void installGame(engine::World& world) {
#if IRONSHIFT_HAS_GAME
  // Level play first: the enemies and the player's forms report to its controllers.
  registerGameTypes(world);
  installEnemies(world);
  installPlayer(world);
#else
  (void)world;
#endif
}

}  // namespace ironshift
