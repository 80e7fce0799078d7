/*
 * Switches its object off on wake unless the saved mode, and in custom mode the saved form, is
 * listed.
 */
#include "level/mode_content.h"

#include <algorithm>

#include "core/world.h"
#include "progress/progress_keys.h"
#include "scene/object.h"
#include "store/preference_store.h"

namespace ironshift {

bool ModeContent::belongs(int mode, int custom) const {
  if (std::find(modes.begin(), modes.end(), mode) == modes.end()) return false;
  // With customs {1, 2}, form 2 belongs and form 3 does not; other modes ignore the list.
  return mode != kCustom || customs.empty() || std::find(customs.begin(), customs.end(), custom) != customs.end();
}

void ModeContent::onWake() {
  auto& prefs = world().prefs();
  if (!belongs(prefs.getInt(keys::kMode, 0), prefs.getInt(keys::kCustom, 0))) object().setActive(false);
}

}  // namespace ironshift
