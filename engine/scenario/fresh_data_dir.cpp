#include "scenario/fresh_data_dir.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include <stdlib.h>

#include <fmt/format.h>

#include "core/error.h"

namespace engine::scenario {

FreshDataDir::FreshDataDir() {
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) throw Error(fmt::format("no temporary directory for a fresh data directory: {}", ec.message()));
  // mkdtemp makes the name and the directory in one step (mode 0700), so no other process can
  // slip its own in between.
  std::string pattern = (base / "ironshift-run-XXXXXX").string();
  if (!mkdtemp(pattern.data()))
    throw Error(fmt::format("cannot make a fresh data directory in {}: {}", base.string(), std::strerror(errno)));
  path_ = pattern;
}

FreshDataDir::~FreshDataDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace engine::scenario
