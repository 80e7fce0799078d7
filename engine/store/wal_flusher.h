#pragma once
// Takes the write-ahead log's trip to the disk off the thread that writes preferences. A commit
// in WAL mode with synchronous=NORMAL has reached the operating system when it returns, so a
// crash of the process loses nothing; what an fsync adds is surviving a crash of the whole
// device, and that it may do a moment later, off the game's frame (an fsync costs milliseconds
// on a phone's flash, at every coin picked up).

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

class WalFlusher {
 public:
  // How long after a commit its log reaches the disk at the latest, give or take the fsync.
  static constexpr std::chrono::milliseconds kDelay{200};

  explicit WalFlusher(std::filesystem::path walPath);
  // Flushes what is still pending before it returns.
  ~WalFlusher();
  WalFlusher(const WalFlusher&) = delete;
  WalFlusher& operator=(const WalFlusher&) = delete;

  // A commit has been written to the log; it reaches the disk within kDelay. Also reports, in the
  // log, a flush that failed since the last call (the log is the writing thread's alone).
  void committed();
  // Flushes that reached the disk (or found no log to flush), for tests.
  std::uint64_t flushes() const;

 private:
  void run(std::stop_token stop);
  void flush();
  void reportFailure();

  std::filesystem::path walPath_;
  mutable std::mutex mutex_;
  std::condition_variable_any wake_;
  bool pending_ = false;
  std::uint64_t flushes_ = 0;
  std::string failure_;
  std::jthread thread_;
};

}  // namespace engine
