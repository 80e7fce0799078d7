#pragma once
// The SQLite file behind the preference store: opening and checking it, loading its rows and
// committing one write at a time. The store keeps the cache; this class only talks to the file.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "store/pref_value.h"
#include "store/wal_flusher.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// Every preference by key, as loaded from the file.
using PrefMap = std::map<std::string, PrefValue, std::less<>>;

class PreferenceFile {
 public:
  // How an open attempt ended: usable; content that is not a usable preference file (to be set
  // aside); or the file could not be opened at all (permissions, I/O), which is left alone.
  enum class Status { Ok, Unusable, Failed };

  // The outcome of open(): the file and its rows when Ok, otherwise why not.
  struct OpenResult {
    Status status = Status::Failed;
    std::unique_ptr<PreferenceFile> file;
    PrefMap rows;
    std::string reason;
  };

  // Opens or creates the database at `path` and loads every row. In WAL mode commits are
  // synchronous=NORMAL and a WalFlusher takes the log to the disk a moment later; without WAL,
  // synchronous=FULL.
  static OpenResult open(const std::filesystem::path& path);

  // Commits `value` under `key` before returning (a crash of the process right after keeps it);
  // the error text if it did not reach the file.
  std::optional<std::string> write(std::string_view key, const PrefValue& value);

  ~PreferenceFile();
  PreferenceFile(const PreferenceFile&) = delete;
  PreferenceFile& operator=(const PreferenceFile&) = delete;

 private:
  struct Closer {
    void operator()(sqlite3* db) const;
    void operator()(sqlite3_stmt* statement) const;
  };

  PreferenceFile() = default;

  std::unique_ptr<sqlite3, Closer> db_;
  std::unique_ptr<sqlite3_stmt, Closer> upsert_;
  // Declared last: it makes its final flush before the database closes.
  std::unique_ptr<WalFlusher> flusher_;
};

}  // namespace engine
