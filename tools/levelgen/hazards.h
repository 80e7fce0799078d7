#pragma once
// The small hazards that hurt the player, placed in the levels that have them.

#include <nlohmann/json.hpp>

namespace levelgen {

// The hazard objects of the level of that index (0-based) in that game mode (0 classic,
// 1 mech robot, 2 custom, 3 free), as children of its level object.
nlohmann::ordered_json playerHazards(int index, int mode);

// The traps of that mode's group in the level of that index: a wrecking ball on a ramp behind
// the first tank, on a few later classic levels. It rolls only when the player chooses to step
// on its plate, beyond the tank where no fight leads.
nlohmann::ordered_json wreckingBalls(int index, int mode);

}  // namespace levelgen
