#pragma once
// What a level wants of the player, said in the words of the form each mode plays: the robot,
// the mech, the dragon, the car or the lion. The first five levels teach through the
// objective box; later ones state their target in the prompt as the level starts.

#include <string>

#include "difficulty.h"
#include "level_json.h"

namespace levelgen {

// Levels below this index open the objective box; it is what releases their first wave.
inline constexpr int kFirstPromptedObjective = 5;

// The objective of level `index` for `p`'s form.
std::string objectiveText(int index, const Profile& p);

// The object under `p`'s group that sends the objective as the level starts: to the box on
// the teaching levels, to the prompt after them.
ordered_json objectiveSender(int index, const Profile& p);

}  // namespace levelgen
