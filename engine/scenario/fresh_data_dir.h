#pragma once
// A new, empty data directory for one run (a fresh install), removed with everything in it
// when the run ends.

#include <filesystem>

namespace engine::scenario {

class FreshDataDir {
 public:
  // Makes a directory of its own under the system's temporary directory; throws Error when it
  // cannot.
  FreshDataDir();
  ~FreshDataDir();
  FreshDataDir(const FreshDataDir&) = delete;
  FreshDataDir& operator=(const FreshDataDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace engine::scenario
