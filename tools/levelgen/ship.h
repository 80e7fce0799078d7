#pragma once
// Level 10's enemy ship moored off the north of the city, and the monitor in the HUD's left
// side that cycles three camera shots of it for as long as the level runs (the ship cutscene).

#include "level_json.h"

namespace levelgen {

inline constexpr int kShipLevel = 9;

ordered_json enemyShip();
ordered_json shipCutscene();

}  // namespace levelgen
