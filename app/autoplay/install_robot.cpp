/*
 * Registers level play, enemies and player components, each group only when one telltale type of
 * it is absent, so none is registered twice.
 */
#include "app/autoplay/install_robot.h"

#include "core/world.h"
#include "enemies/install.h"
#include "game_types.h"
#include "player/install.h"

namespace ironshift {

void installRobotSide(engine::World& world) {
  auto& types = world.types();
  if (!types.find("GameManager")) registerGameTypes(world);
  if (!types.find("EnemyRobotShooter")) installEnemies(world);
  if (!types.find("PlayerShootingControls")) installPlayer(world);
}

}  // namespace ironshift
