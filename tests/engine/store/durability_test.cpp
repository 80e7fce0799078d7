// What survives when the process dies or the disk refuses a write. Both run the store in a forked
// child: the child never touches gtest and leaves with _exit.

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "log/log.h"
#include "store/preference_store.h"
#include "store_test_support.h"

namespace engine {
namespace {

constexpr std::uint32_t kStreamLength = 10'000'000;  // far more than gets written before the kill
constexpr std::uint32_t kKillAfter = 300;

std::string streamKey(std::uint32_t i) { return "k" + std::to_string(i); }
int streamValue(std::uint32_t i) { return static_cast<int>(i * 7919u + 13u); }

[[noreturn]] void writeStream(const std::filesystem::path& dir, int confirmFd) {
  auto prefs = PreferenceStore::open(dir);
  for (std::uint32_t i = 0; i < kStreamLength; ++i) {
    prefs->setInt(streamKey(i), streamValue(i));
    if (write(confirmFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(2);
  }
  _exit(0);
}

TEST(StoreDurability, EveryConfirmedWriteSurvivesKill9) {
  test::TempDir dir;
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(fds[0]);
    writeStream(dir.path(), fds[1]);
  }
  close(fds[1]);

  // Confirmations still in the pipe after the kill were sent after their setter returned, so
  // they count too.
  std::uint32_t confirmed = 0;
  bool killed = false;
  bool inOrder = true;
  std::uint32_t index = 0;
  while (read(fds[0], &index, sizeof index) == static_cast<ssize_t>(sizeof index)) {
    inOrder = inOrder && index == confirmed;
    ++confirmed;
    if (confirmed == kKillAfter || !inOrder) {
      kill(child, SIGKILL);
      killed = true;
    }
  }
  close(fds[0]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(inOrder) << "confirmation " << confirmed - 1 << " arrived out of order";
  ASSERT_TRUE(killed) << "the child stopped after " << confirmed << " writes";
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

  auto prefs = PreferenceStore::open(dir.path());
  for (std::uint32_t i = 0; i < confirmed; ++i)
    ASSERT_EQ(prefs->getInt(streamKey(i), -1), streamValue(i)) << "confirmed write " << i << " was lost";
}

// Child exit codes, so the parent can say which check failed.
enum FullDiskOutcome { kFine = 0, kValueLost = 10, kNotOneLine = 11, kLineLacksKey = 12 };

[[noreturn]] void writeToFullDisk(const std::filesystem::path& dir) {
  auto prefs = PreferenceStore::open(dir);
  prefs->setInt("saved", 1);
  // A file-size limit of zero makes every write to a regular file fail, as on a full disk.
  signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = 0;
  setrlimit(RLIMIT_FSIZE, &limit);
  log::markRecord();
  prefs->setInt("lost", 2);
  if (prefs->getInt("lost", 0) != 2) _exit(kValueLost);
  if (log::recordSinceMark().size() != 1) _exit(kNotOneLine);
  if (log::recordSinceMark().front().find("'lost'") == std::string::npos) _exit(kLineLacksKey);
  _exit(kFine);
}

TEST(StoreWriteFailure, RefusedWriteIsLoggedAndKeptForTheRun) {
  test::TempDir dir;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) writeToFullDisk(dir.path());
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the store crashed on a refused write, status " << status;
  EXPECT_EQ(WEXITSTATUS(status), kFine) << "10: value not kept in memory, 11: not exactly one log line, "
                                           "12: the line does not name the key";

  auto prefs = PreferenceStore::open(dir.path());
  EXPECT_EQ(prefs->getInt("saved", 0), 1);
  EXPECT_FALSE(prefs->hasKey("lost")) << "the write reached the file, so the failure was not exercised";
}

}  // namespace
}  // namespace engine
