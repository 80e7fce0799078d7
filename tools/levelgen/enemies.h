#pragma once
// The enemies that stand in a level from its start, one group per mode.

#include "difficulty.h"
#include "level_json.h"

namespace levelgen {

// The group of `p`'s mode in level `index`: a ModeContent object holding its enemies.
ordered_json modeGroup(int index, const Profile& p);

// Tanks stand on this ring beyond the spawns; the first one of level `index` at this angle.
inline constexpr double kTankRing = 104.0;
double firstTankAngle(int index);

}  // namespace levelgen
