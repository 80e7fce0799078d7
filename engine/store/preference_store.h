#pragma once
// The game's persistent preferences: settings and progress under case-sensitive string keys,
// each holding an int, a float or a string. Reads come from memory; each write is committed to
// dataDir/prefs.sqlite3 before the setter returns. Used from the game thread only.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/pref_value.h"

namespace engine {

class PreferenceFile;

class PreferenceStore {
 public:
  // Opens or creates dataDir/prefs.sqlite3. A file that is not a usable preference database is
  // moved aside and a fresh one started. Never returns null: when no file can be used at all the
  // store logs an error and keeps values in memory for this run.
  static std::unique_ptr<PreferenceStore> open(const std::filesystem::path& dataDir);
  // A store that keeps values in memory for this run only, quietly: the caller has told the
  // player once that nothing is saved (a data folder that cannot be written).
  static std::unique_ptr<PreferenceStore> inMemory(const std::filesystem::path& dataDir);

  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  // The int under `key`, or `def` if absent or of another type (the latter warns once).
  int getInt(std::string_view key, int def) const;
  // The float under `key`, or `def` if absent or of another type (the latter warns once).
  float getFloat(std::string_view key, float def) const;
  // The string under `key`, or `def` if absent or of another type (the latter warns once).
  std::string getString(std::string_view key, std::string_view def) const;

  // Stores an int under `key`, replacing whatever type it held.
  void setInt(std::string_view key, int value);
  // Stores a float under `key`, replacing whatever type it held; kept bit for bit.
  void setFloat(std::string_view key, float value);
  // Stores a string under `key`, replacing whatever type it held.
  void setString(std::string_view key, std::string_view value);

  // Whether `key` holds a value of any type.
  bool hasKey(std::string_view key) const;
  // The type `key` holds, if any.
  std::optional<PrefKind> kindOf(std::string_view key) const;
  // Every preference sorted by key, values as text, for the developer overlay.
  std::vector<PrefEntry> entries() const;

  // The database file this store writes to.
  const std::filesystem::path& filePath() const { return path_; }
  // Whether writes reach the file (false when values live in memory for this run only).
  bool saves() const { return file_ != nullptr; }

 private:
  struct Cached {
    PrefValue value;
    bool persisted = false;                // false after a failed write: memory is ahead of the file
    mutable std::uint8_t warnedKinds = 0;  // one bit per PrefKind already warned about
  };

  PreferenceStore(std::filesystem::path path, std::unique_ptr<PreferenceFile> file);

  template <typename T>
  const T* find(std::string_view key, PrefKind asked) const;
  void set(std::string_view key, PrefValue value);

  std::filesystem::path path_;
  std::unique_ptr<PreferenceFile> file_;  // null when the file could not be used this run
  bool quiet_ = false;                    // no error per write to a memory-only store
  std::map<std::string, Cached, std::less<>> cache_;
};

}  // namespace engine
