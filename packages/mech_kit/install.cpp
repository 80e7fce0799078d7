/*
 * Adds the kit's five component types to the world's type registry, each keyed by its class name;
 * it creates no objects and sets up no links between them.
 */
#include "mech_kit/install.h"

#include "core/world.h"
#include "mech_kit/mech_arsenal.h"
#include "mech_kit/mech_camera.h"
#include "mech_kit/mech_hud.h"
#include "mech_kit/mech_pilot.h"
#include "mech_kit/mech_walker.h"

namespace mech {

void installMechKit(engine::World& world) {
  world.types().add<MechWalker>("MechWalker");
  world.types().add<MechArsenal>("MechArsenal");
  world.types().add<MechPilot>("MechPilot");
  world.types().add<MechHud>("MechHud");
  world.types().add<MechChaseCamera>("MechChaseCamera");
}

}  // namespace mech
