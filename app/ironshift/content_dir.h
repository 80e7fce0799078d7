#pragma once
// Where the game reads its content when no --content is given. An installed game reads
// PREFIX/share/ironshift beside its PREFIX/bin; an executable in the build tree reads the
// checkout's content/. Anywhere else there is no default, so an installed copy can never read a
// checkout by accident.

#include <filesystem>
#include <optional>

namespace ironshift {

// The content folder for the executable at `exe`, if it has one.
std::optional<std::filesystem::path> defaultContentDir(const std::filesystem::path& exe);

// The running executable's own path (empty when the system cannot say).
std::filesystem::path runningExecutable();

}  // namespace ironshift
