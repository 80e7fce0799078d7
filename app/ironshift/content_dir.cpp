/*
 * Works out the content folder from where the executable lies, trying the installed layout before
 * the build tree.
 */
#include "app/ironshift/content_dir.h"

#include <system_error>

namespace ironshift {

namespace fs = std::filesystem;

std::optional<fs::path> defaultContentDir(const fs::path& exe) {
  std::error_code ec;
  const fs::path bin = exe.parent_path();
  const fs::path installed = bin.parent_path() / "share" / "ironshift";
  // With an error_code, a path that does not exist counts as no match instead of throwing.
  if (fs::is_regular_file(installed / "scenes" / "build.json", ec)) return installed;
  if (fs::equivalent(bin, IRONSHIFT_BUILD_BIN_DIR, ec)) return fs::path(IRONSHIFT_SOURCE_CONTENT_DIR);
  return std::nullopt;
}

fs::path runningExecutable() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe;
}

}  // namespace ironshift
