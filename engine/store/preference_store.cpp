/*
 * Serves preferences from an in-memory cache and writes changes through to a file when there is
 * one. Opening loads the file's rows into the cache; unusable content is set aside for a fresh
 * file, and if no file can be had the store works from memory for the run. Reads touch only the
 * cache. A write tries the file first and then updates the cache whether or not that worked,
 * recording which it was.
 */
#include "store/preference_store.h"

#include <system_error>

#include "log/log.h"
#include "store/preference_file.h"
#include "store/set_aside.h"

namespace engine {
namespace {

constexpr const char* kFileName = "prefs.sqlite3";

}  // namespace

// A null file means memory only; the path is kept regardless, as set() names it in its errors.
PreferenceStore::PreferenceStore(std::filesystem::path path, std::unique_ptr<PreferenceFile> file)
    : path_(std::move(path)), file_(std::move(file)) {}

PreferenceStore::~PreferenceStore() = default;

std::unique_ptr<PreferenceStore> PreferenceStore::inMemory(const std::filesystem::path& dataDir) {
  std::unique_ptr<PreferenceStore> store(new PreferenceStore(dataDir / kFileName, nullptr));
  // Having no file is intended here, so set() must not log an error for each write, as it does for
  // the memory-only stores that open() falls back to.
  store->quiet_ = true;
  return store;
}

std::unique_ptr<PreferenceStore> PreferenceStore::open(const std::filesystem::path& dataDir) {
  const std::filesystem::path path = dataDir / kFileName;
  auto memoryOnly = [&path] { return std::unique_ptr<PreferenceStore>(new PreferenceStore(path, nullptr)); };

  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec) {
    log::error("cannot create data directory {}: {}; preferences are kept for this run only", dataDir.string(),
               ec.message());
    return memoryOnly();
  }

  PreferenceFile::OpenResult opened = PreferenceFile::open(path);
  // Only bad content is moved aside. A Failed open, such as one without permission, falls through
  // to the check below and leaves the file where it is.
  if (opened.status == PreferenceFile::Status::Unusable) {
    const SetAsideResult moved = setAside(path);
    if (!moved.error.empty()) {
      log::error("preferences {} are unusable ({}) and could not be moved aside: {}; preferences are kept for this "
                 "run only",
                 path.string(), opened.reason, moved.error);
      return memoryOnly();
    }
    log::error("preferences {} are unusable ({}); moved them to {} and started fresh preferences", path.string(),
               opened.reason, moved.aside.string());
    // One retry only: if this attempt fails too, for whatever reason, the check below settles for
    // memory.
    opened = PreferenceFile::open(path);
  }
  if (opened.status != PreferenceFile::Status::Ok) {
    log::error("cannot open preferences {}: {}; preferences are kept for this run only", path.string(),
               opened.reason);
    return memoryOnly();
  }

  std::unique_ptr<PreferenceStore> store(new PreferenceStore(path, std::move(opened.file)));
  // These values came from the file, so they start as persisted and setting one to the same value
  // writes nothing.
  for (auto& [key, value] : opened.rows) store->cache_.emplace(key, Cached{std::move(value), true});
  return store;
}

// Null means either no such key or a value of another kind; nothing is converted, so an int 3 read
// as a float yields the caller's default. T and asked must name the same type, since asked only
// serves the warning.
template <typename T>
const T* PreferenceStore::find(std::string_view key, PrefKind asked) const {
  const auto it = cache_.find(key);
  if (it == cache_.end()) return nullptr;
  if (const T* value = std::get_if<T>(&it->second.value)) return value;
  // Some components read every frame; one line per key and asked type is enough to find the bug.
  const auto bit = static_cast<std::uint8_t>(1u << static_cast<unsigned>(asked));
  // The bits are 1 for Int, 2 for Float and 4 for String. An int key read as a float sets 2: later
  // float reads stay silent, while a string read still warns once.
  if ((it->second.warnedKinds & bit) == 0) {
    it->second.warnedKinds |= bit;
    log::warning("preference '{}' is stored as {} but was read as {}; using the default", it->first,
                 kindName(prefKindOf(it->second.value)), kindName(asked));
  }
  return nullptr;
}

int PreferenceStore::getInt(std::string_view key, int def) const {
  const int* value = find<int>(key, PrefKind::Int);
  return value != nullptr ? *value : def;
}

float PreferenceStore::getFloat(std::string_view key, float def) const {
  const float* value = find<float>(key, PrefKind::Float);
  return value != nullptr ? *value : def;
}

std::string PreferenceStore::getString(std::string_view key, std::string_view def) const {
  const std::string* value = find<std::string>(key, PrefKind::String);
  return value != nullptr ? *value : std::string(def);
}

void PreferenceStore::setInt(std::string_view key, int value) { set(key, value); }
void PreferenceStore::setFloat(std::string_view key, float value) { set(key, value); }
void PreferenceStore::setString(std::string_view key, std::string_view value) { set(key, std::string(value)); }

void PreferenceStore::set(std::string_view key, PrefValue value) {
  auto it = cache_.find(key);
  // Rewriting what the file already holds would only cost an fsync.
  if (it != cache_.end() && it->second.persisted && sameValue(it->second.value, value)) return;

  // Stays false after a failed write, so setting the same value again tries the file again instead
  // of returning early.
  bool persisted = false;
  if (!file_) {
    if (!quiet_) log::error("preference '{}' is kept for this run only: {} could not be opened", key, path_.string());
  } else if (std::optional<std::string> error = file_->write(key, value)) {
    log::error("cannot save preference '{}' to {}: {}; it is kept for this run only", key, path_.string(), *error);
  } else {
    persisted = true;
  }

  if (it == cache_.end()) it = cache_.emplace(std::string(key), Cached{}).first;
  // Moved only now, because the file write above still needed the value. The kind may change here,
  // and the warning bits already set for the key remain.
  it->second.value = std::move(value);
  it->second.persisted = persisted;
}

// True as well for a key whose value never reached the file.
bool PreferenceStore::hasKey(std::string_view key) const { return cache_.find(key) != cache_.end(); }

std::optional<PrefKind> PreferenceStore::kindOf(std::string_view key) const {
  const auto it = cache_.find(key);
  if (it == cache_.end()) return std::nullopt;
  return prefKindOf(it->second.value);
}

std::vector<PrefEntry> PreferenceStore::entries() const {
  std::vector<PrefEntry> out;
  out.reserve(cache_.size());
  for (const auto& [key, cached] : cache_)
    out.push_back({key, prefKindOf(cached.value), valueText(cached.value)});
  return out;
}

}  // namespace engine
