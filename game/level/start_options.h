#pragma once
// Starting a level straight from the command line, past the menus:
//
//   ironshift --mode M [--custom C] [--level L]
//
// writes the preference keys the front end would write (the mode, the custom form, and for
// the level the 1-based number of its level button, stored as index L - 1 under the mode's
// current-level key; free mode stores no level) and starts in the scene "GamePlay".

#include <optional>
#include <string>
#include <vector>

namespace engine {
class PreferenceStore;
}

namespace ironshift {

struct LevelStart {
  std::optional<int> mode;    // 0 classic, 1 mech robot, 2 custom, 3 free mode
  std::optional<int> custom;  // 0 dragon, 1 car, 2 lion
  std::optional<int> level;   // 1 to 50, as the level buttons number them

  bool any() const { return mode || custom || level; }
};

// The arguments with the level-start options taken out (and "--scene GamePlay" added when one
// of them was given and no start scene was), or an error naming the bad option and value.
struct LevelStartArgs {
  LevelStart start;
  std::vector<std::string> rest;
  std::string error;  // empty when the options were good
};
LevelStartArgs takeLevelStartOptions(int argc, const char* const* argv);

// What --help says of these options.
extern const char* const kLevelStartHelp;

// Writes the keys as the front end would. The level goes under the current-level key of the
// mode given (or, without one, of the stored mode).
void writeLevelStart(engine::PreferenceStore& prefs, const LevelStart& start);

}  // namespace ironshift
