#include "store/wal_flusher.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "log/log.h"

namespace engine {

WalFlusher::WalFlusher(std::filesystem::path walPath)
    : walPath_(std::move(walPath)), thread_([this](std::stop_token stop) { run(stop); }) {}

WalFlusher::~WalFlusher() {
  thread_.request_stop();
  thread_.join();
  bool pending = false;
  {
    std::lock_guard lock(mutex_);
    pending = pending_;
    pending_ = false;
  }
  if (pending) flush();
  reportFailure();
}

void WalFlusher::committed() {
  reportFailure();
  {
    std::lock_guard lock(mutex_);
    if (pending_) return;
    pending_ = true;
  }
  wake_.notify_one();
}

std::uint64_t WalFlusher::flushes() const {
  std::lock_guard lock(mutex_);
  return flushes_;
}

void WalFlusher::run(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  while (!stop.stop_requested()) {
    if (!wake_.wait(lock, stop, [this] { return pending_; })) break;
    // Commits close together share one fsync.
    wake_.wait_for(lock, stop, kDelay, [] { return false; });
    if (stop.stop_requested()) break;  // the destructor flushes what is pending
    pending_ = false;
    lock.unlock();
    flush();
    lock.lock();
  }
}

void WalFlusher::flush() {
  // Opened afresh each time: SQLite may remove the log and start a new one between flushes, and
  // the data of a file reaches the disk through any descriptor of it.
  std::string failure;
  const int fd = ::open(walPath_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // No log: it was folded back into the database, which SQLite synced as it did so.
    if (errno != ENOENT) failure = "cannot open it to flush: " + std::system_category().message(errno);
  } else {
    if (::fdatasync(fd) != 0) failure = "flushing it to the disk failed: " + std::system_category().message(errno);
    ::close(fd);
  }
  std::lock_guard lock(mutex_);
  ++flushes_;
  if (!failure.empty()) failure_ = std::move(failure);
}

void WalFlusher::reportFailure() {
  std::string failure;
  {
    std::lock_guard lock(mutex_);
    failure.swap(failure_);
  }
  if (!failure.empty()) log::warning("preferences log {}: {}", walPath_.string(), failure);
}

}  // namespace engine
