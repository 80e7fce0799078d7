#include "store/data_dir.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <vector>

namespace engine {
namespace {

std::filesystem::path homeDirectory() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  // Services and some sandboxes run without HOME; the account entry still knows it.
  passwd entry{};
  passwd* found = nullptr;
  std::vector<char> buffer(16384);
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
      found->pw_dir != nullptr && *found->pw_dir != '\0')
    return found->pw_dir;
  return std::filesystem::current_path();
}

}  // namespace

std::filesystem::path defaultDataDirectory() {
  // A relative XDG_DATA_HOME is invalid by the XDG rules and must be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr) {
    std::filesystem::path dir(xdg);
    if (dir.is_absolute()) return dir / "ironshift";
  }
  return homeDirectory() / ".local" / "share" / "ironshift";
}

std::string dataDirectoryProblem(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) return ec.message();
  // Permission bits alone do not tell (root ignores them, a read-only mount does not show in
  // them): only writing does.
  const std::filesystem::path probe = dir / ".ironshift-write-test";
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return std::strerror(errno);
  ::close(fd);
  std::filesystem::remove(probe, ec);
  return {};
}

}  // namespace engine
