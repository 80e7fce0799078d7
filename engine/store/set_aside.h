#pragma once
// Moving a damaged file out of the way without ever deleting it or replacing an earlier one.

#include <filesystem>
#include <string>

namespace engine {

// Where the file went, or the error text (empty on success).
struct SetAsideResult {
  std::filesystem::path aside;
  std::string error;
};

// Renames `file` to `<file>.corrupt-<UTC time>` (with `-2`, `-3`... if that name is taken) and
// its SQLite `-wal`/`-shm` companions to the same name plus their suffix, so they stay a set.
SetAsideResult setAside(const std::filesystem::path& file);

}  // namespace engine
