#pragma once
// Where the game keeps its saved data (preferences, log) when no --data-dir is given.

#include <filesystem>
#include <string>

namespace engine {

// $XDG_DATA_HOME/ironshift when that is set and absolute, otherwise $HOME/.local/share/ironshift.
std::filesystem::path defaultDataDirectory();

}  // namespace engine

namespace engine {

// Why the game cannot save in `dir` (created if missing), or empty when it can: a file is made
// there and removed again.
std::string dataDirectoryProblem(const std::filesystem::path& dir);

}  // namespace engine
