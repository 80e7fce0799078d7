#pragma once
// Where the game keeps its saved data (preferences, log) when no --data-dir is given.

#include <filesystem>

namespace engine {

// $XDG_DATA_HOME/ironshift when that is set and absolute, otherwise $HOME/.local/share/ironshift.
std::filesystem::path defaultDataDirectory();

}  // namespace engine
