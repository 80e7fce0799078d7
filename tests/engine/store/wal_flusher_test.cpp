// The log's trip to the disk happens on its own thread, shortly after the commits that need it.

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "log/log.h"
#include "store/wal_flusher.h"
#include "store_test_support.h"

namespace engine {
namespace {

// Waits for the flusher's thread, far longer than its delay, so a slow machine cannot fail it.
bool waitForFlushes(const WalFlusher& flusher, std::uint64_t atLeast) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (flusher.flushes() < atLeast) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

TEST(WalFlusherTest, CommitsCloseTogetherShareOneFlushAndALaterOneGetsItsOwn) {
  test::TempDir dir;
  test::writeBytes(dir.path() / "p-wal", "log");
  WalFlusher flusher(dir.path() / "p-wal");
  EXPECT_EQ(flusher.flushes(), 0u) << "nothing to flush before a commit";
  for (int i = 0; i < 50; ++i) flusher.committed();
  ASSERT_TRUE(waitForFlushes(flusher, 1));
  std::this_thread::sleep_for(WalFlusher::kDelay * 3);
  EXPECT_EQ(flusher.flushes(), 1u);
  flusher.committed();
  EXPECT_TRUE(waitForFlushes(flusher, 2));
}

TEST(WalFlusherTest, AFlushThatFailsIsReportedOnTheWritingThread) {
  test::TempDir dir;
  test::writeBytes(dir.path() / "plain", "a file, not a folder");
  WalFlusher flusher(dir.path() / "plain" / "p-wal");
  flusher.committed();
  ASSERT_TRUE(waitForFlushes(flusher, 1));
  log::markRecord();
  flusher.committed();
  bool reported = false;
  for (const std::string& line : log::recordSinceMark())
    reported = reported || line.find("cannot open it to flush") != std::string::npos;
  EXPECT_TRUE(reported);
}

}  // namespace
}  // namespace engine
