/*
 * Checks how the data folder is picked from the environment, how a folder is judged writable, and
 * how the logs of earlier runs are shifted along. The first test drives the choice through
 * XDG_DATA_HOME and HOME, which are process-wide state and so are restored when it ends. The other
 * two work in folders under the system temp directory, named after the process id to keep parallel
 * runs apart and emptied before use in case an earlier run left one behind.
 */
#include "store/data_dir.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "log/log.h"

namespace engine {
namespace {

// Puts an environment variable back as it was when the test ends.
class SavedEnv {
 public:
  // The value is copied because later setenv calls may invalidate the pointer from getenv. A
  // variable that was unset stays nullopt, which is distinct from one set to an empty string.
  explicit SavedEnv(const char* name) : name_(name) {
    if (const char* v = std::getenv(name)) value_ = v;
  }
  ~SavedEnv() { set(value_); }
  void set(const std::optional<std::string>& value) {
    if (value)
      setenv(name_, value->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive this object; the string literals used here
  // do.
  const char* name_;
  std::optional<std::string> value_;
};

TEST(DefaultDataDirectory, FollowsXdgDataHomeOnlyWhenAbsolute) {
  struct Case {
    const char* name;
    std::optional<std::string> xdg;
    std::string expected;
  };
  const Case cases[] = {
      {"absolute XDG_DATA_HOME", "/srv/data", "/srv/data/ironshift"},
      {"relative XDG_DATA_HOME is ignored", "relative/data", "/home/ada/.local/share/ironshift"},
      {"empty XDG_DATA_HOME is ignored", "", "/home/ada/.local/share/ironshift"},
      {"XDG_DATA_HOME unset", std::nullopt, "/home/ada/.local/share/ironshift"},
  };
  SavedEnv xdg("XDG_DATA_HOME");
  SavedEnv home("HOME");
  home.set("/home/ada");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // nullopt removes the variable while "" sets it to nothing, so the last two cases reach the
    // function by different routes.
    xdg.set(c.xdg);
    EXPECT_EQ(defaultDataDirectory(), std::filesystem::path(c.expected));
  }
}

TEST(DataDirectoryProblem, NamesWhyAFolderCannotBeWrittenAndLeavesAWritableOneClean) {
  const auto base = std::filesystem::temp_directory_path() / ("ironshift-datadir-" + std::to_string(getpid()));
  std::filesystem::remove_all(base);
  std::filesystem::create_directories(base);
  {
    std::ofstream(base / "plain-file") << "x";
  }
  // Root writes through permission bits, so the unwritable folders are ones nobody can make.
  EXPECT_EQ(dataDirectoryProblem(base / "new" / "deeper"), "");
  // is_empty throws for a missing path, so this also proves the check created both levels of the
  // folder.
  EXPECT_TRUE(std::filesystem::is_empty(base / "new" / "deeper")) << "the probe file stays behind";
  EXPECT_NE(dataDirectoryProblem(base / "plain-file" / "ironshift"), "");
  EXPECT_NE(dataDirectoryProblem("/proc/ironshift-cannot-be-here"), "");
  std::filesystem::remove_all(base);
}

TEST(RunLogs, EachRunMovesTheEarlierLogsAlongAndTheOldestFallsOff) {
  const auto dir = std::filesystem::temp_directory_path() / ("ironshift-logs-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  // Runs before this one, each log holding its run's number; one more than is kept.
  for (int run = 0; run < log::kKeptRuns; ++run) std::ofstream(log::runLogPath(dir, run)) << "run -" << run;
  // Slot 0 held "run -0" and slot 1 "run -1" before this call; afterwards slot 1 holds "run -0",
  // slot 2 "run -1", and slot 0 belongs to the run just opened.
  log::openFile(dir);
  for (int back = 1; back < log::kKeptRuns; ++back) {
    std::ifstream in(log::runLogPath(dir, back));
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "run -" + std::to_string(back - 1)) << log::runLogPath(dir, back);
  }
  EXPECT_FALSE(std::filesystem::exists(log::runLogPath(dir, log::kKeptRuns)));
  EXPECT_TRUE(std::filesystem::exists(log::runLogPath(dir, 0)));
}

}  // namespace
}  // namespace engine
