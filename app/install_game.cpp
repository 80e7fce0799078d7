#include "app/install_game.h"

#include "core/world.h"

#include "ads/install.h"
#include "enemies/install.h"
#include "frontend/install.h"
#include "game_types.h"
#include "player/install.h"
#include "presentation/install.h"

namespace ironshift {

void installGame(engine::World& world) {
  // Level play first: the enemies and the player's forms report to its controllers.
  registerGameTypes(world);
  installEnemies(world);
  installPlayer(world);
  installFrontend(world);
  installAds(world);
  installPresentation(world);
}

}  // namespace ironshift
