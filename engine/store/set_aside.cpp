/*
 * Moves a damaged file and its write-ahead companions to a timestamped name, trying numbered
 * variants until one is free. The main file is renamed first and the companions follow, so a
 * result can hold both the new path and an error when a companion could not be moved. Rename
 * failures come back as text for the caller to report.
 */
#include "store/set_aside.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <system_error>

namespace engine {
namespace {

constexpr const char* kCompanions[] = {"-wal", "-shm"};

std::filesystem::path withSuffix(const std::filesystem::path& file, const char* suffix) {
  std::filesystem::path p = file;
  p += suffix;
  return p;
}

std::string utcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// Looks at the entry itself, so a dangling symlink counts as taken. A path whose status cannot be
// read does too, since only not_found means free.
bool taken(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::symlink_status(p, ec).type() != std::filesystem::file_type::not_found;
}

// Renames without replacing; falls back to check-then-rename where the filesystem cannot do that.
int renameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  if (taken(to)) return EEXIST;
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

}  // namespace

SetAsideResult setAside(const std::filesystem::path& file) {
  // The stamp is taken once, so attempts differ only in their counter: the first uses the bare
  // name, the second appends -2.
  const std::filesystem::path base = withSuffix(file, (".corrupt-" + utcStamp()).c_str());
  for (int attempt = 1; attempt < 10000; ++attempt) {
    const std::filesystem::path aside =
        attempt == 1 ? base : withSuffix(base, ("-" + std::to_string(attempt)).c_str());
    // An orphaned companion of an earlier set-aside file also claims the name.
    if (taken(withSuffix(aside, "-wal")) || taken(withSuffix(aside, "-shm"))) continue;
    const int err = renameNoReplace(file, aside);
    // The rename itself claims the name, so one that appeared since the checks above only costs an
    // attempt.
    if (err == EEXIST) continue;
    if (err != 0) return {{}, "cannot rename " + file.string() + " to " + aside.string() + ": " + std::strerror(err)};

    for (const char* suffix : kCompanions) {
      const std::filesystem::path companion = withSuffix(file, suffix);
      if (!taken(companion)) continue;
      const std::filesystem::path target = withSuffix(aside, suffix);
      // Left behind, an old WAL would be replayed into the fresh database.
      if (const int e = renameNoReplace(companion, target); e != 0)
        return {aside, "cannot rename " + companion.string() + " to " + target.string() + ": " + std::strerror(e)};
    }
    return {aside, {}};
  }
  return {{}, "no free name to move " + file.string() + " aside"};
}

}  // namespace engine
