#pragma once
// The automated player's brains for the forms other than the robot, one file each. Each looks
// at the level and the form's HUD and acts through the pilot's hands only.

namespace engine {
class Object;
}

namespace ironshift {
class AutoPilot;
}

namespace ironshift::pilot {

// The mech of mech mode: closes on enemies, guns and missiles them, walks over foot soldiers.
void playMech(AutoPilot& pilot, engine::Object& mech);
// The croc: faces robots and holds its guns and missiles on them, sweeps what comes close.
void playCroc(AutoPilot& pilot, engine::Object& croc);

}  // namespace ironshift::pilot
