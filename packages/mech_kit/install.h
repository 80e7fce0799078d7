#pragma once
// The vehicle and mech combat kit's entry point: MechWalker, MechArsenal, MechPilot, MechHud
// and MechChaseCamera. The arsenal fires through the weapon-effects package's launchers.

namespace engine {
class World;
}

namespace mech {

void installMechKit(engine::World& world);

}  // namespace mech
