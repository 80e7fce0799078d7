/*
 * Polls the level's player health on each physics step and wrecks the walker at zero or below,
 * unless it is already wrecked.
 */
#include "player/mech_health_link.h"

#include "level/game_manager.h"
#include "mech_kit/mech_walker.h"

namespace ironshift {

void MechHealthLink::onPhysicsStep() {
  GameManager* gm = GameManager::instance.get();
  if (gm && gm->playerHealth <= 0 && walker && !walker->wrecked) walker->Wreck();
}

void MechHealthLink::reflect(engine::Reflector<MechHealthLink>& r) { r.field("walker", &MechHealthLink::walker); }

}  // namespace ironshift
