#pragma once
// Street life every mode of a level shares: the ring road with its traffic, parked cars and
// props at its kerb, civilians in the square and the zombie spawner.

#include "level_json.h"

namespace levelgen {

// The objects of level `index`'s streets, in order.
ordered_json streets(int index);

}  // namespace levelgen
