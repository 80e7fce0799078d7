#pragma once
// Routes some levels teach with checkpoints and an arrow, and the messages levels send by
// their objects being shown or hidden.

#include <string>

#include "difficulty.h"
#include "level_json.h"

namespace levelgen {

// Level `index`'s checkpoint route, or null when it teaches none.
ordered_json checkpointRoute(int index);

// An object under `p`'s group that flashes an alert in the prompt as the level starts, when
// this index is where a kind of enemy first stands in that mode; null otherwise.
ordered_json arrivalAlert(int index, const Profile& p);

}  // namespace levelgen
