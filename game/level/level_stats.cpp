/*
 * Chooses which objective a level announces: free mode sends its own text on wake and raises the
 * points target, other modes send the level's message on enable.
 */
#include "level/level_stats.h"

#include "core/world.h"
#include "level/game_manager.h"
#include "progress/progress_keys.h"
#include "store/preference_store.h"

namespace ironshift {

namespace {
constexpr int kFreeModeTarget = 100000;
}

void LevelStats::onWake() {
  // The saved mode overwrites the value set in the scene, and onEnable tests the result.
  mode = world().prefs().getInt(keys::kMode, 0);
  if (mode == kFreeMode) {
    if (GameManager::instance) GameManager::instance->ActivateObjectiveBox(freemode);
    pointsToWin = kFreeModeTarget;
  }
}

void LevelStats::onEnable() {
  if (showtext && mode != kFreeMode && GameManager::instance) GameManager::instance->ActivateObjectiveBox(message);
}

}  // namespace ironshift
