#include "store/preference_file.h"

#include <bit>
#include <cstdint>
#include <fstream>
#include <limits>
#include <system_error>

#include <sqlite3.h>

#include "log/log.h"

namespace engine {
namespace {

// Marks the file as ours, so another program's database is never mistaken for an empty store.
constexpr int kApplicationId = 0x49524E53;  // "IRNS"
constexpr int kSchemaVersion = 1;
// Long enough to ride out a checkpoint by a second instance, short enough not to hang a frame.
constexpr int kBusyTimeoutMs = 2000;

// Floats are kept as their 32 bits: exact for every value, and SQLite would turn a NaN into NULL.
constexpr const char* kCreateSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind TEXT NOT NULL,"
    " value NOT NULL"
    ") WITHOUT ROWID";
constexpr const char* kSelectAll = "SELECT key, kind, value FROM prefs";
constexpr const char* kUpsert =
    "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

using Status = PreferenceFile::Status;
using OpenResult = PreferenceFile::OpenResult;

bool isDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string describe(sqlite3* db, int rc) {
  const char* message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  return std::string(message) + " (code " + std::to_string(rc) + ")";
}

OpenResult failure(sqlite3* db, int rc, std::string_view step) {
  OpenResult result;
  result.status = isDamage(rc) ? Status::Unusable : Status::Failed;
  result.reason = std::string(step) + ": " + describe(db, rc);
  return result;
}

OpenResult unusable(std::string reason) {
  OpenResult result;
  result.status = Status::Unusable;
  result.reason = std::move(reason);
  return result;
}

// Runs `sql`, keeping the first column of the first row it returns.
int query(sqlite3* db, const char* sql, std::string* firstValue) {
  sqlite3_stmt* raw = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
  std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> statement(raw, sqlite3_finalize);
  if (rc != SQLITE_OK) return rc;
  bool first = true;
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    if (first && firstValue != nullptr) {
      const auto* text = sqlite3_column_text(raw, 0);
      *firstValue = text != nullptr ? reinterpret_cast<const char*>(text) : "";
    }
    first = false;
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::optional<PrefKind> kindNamed(std::string_view name) {
  for (PrefKind kind : {PrefKind::Int, PrefKind::Float, PrefKind::String})
    if (kindName(kind) == name) return kind;
  return std::nullopt;
}

std::string columnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text != nullptr ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                         : std::string();
}

// One row as a value, or why the row cannot be one.
std::optional<PrefValue> rowValue(sqlite3_stmt* row, std::string* problem) {
  if (sqlite3_column_type(row, 1) != SQLITE_TEXT) {
    *problem = "its kind is not text";
    return std::nullopt;
  }
  const std::string kindText = columnText(row, 1);
  const std::optional<PrefKind> kind = kindNamed(kindText);
  if (!kind) {
    *problem = "unknown kind '" + kindText + "'";
    return std::nullopt;
  }
  const int type = sqlite3_column_type(row, 2);
  const sqlite3_int64 number = sqlite3_column_int64(row, 2);
  switch (*kind) {
    case PrefKind::Int:
      if (type == SQLITE_INTEGER && number >= std::numeric_limits<std::int32_t>::min() &&
          number <= std::numeric_limits<std::int32_t>::max())
        return PrefValue(static_cast<int>(number));
      *problem = "its int value is not a 32-bit integer";
      return std::nullopt;
    case PrefKind::Float:
      if (type == SQLITE_INTEGER && number >= 0 && number <= std::numeric_limits<std::uint32_t>::max())
        return PrefValue(std::bit_cast<float>(static_cast<std::uint32_t>(number)));
      *problem = "its float value is not a 32-bit pattern";
      return std::nullopt;
    case PrefKind::String:
      if (type == SQLITE_TEXT) return PrefValue(columnText(row, 2));
      *problem = "its string value is not text";
      return std::nullopt;
  }
  return std::nullopt;
}

// SQLite adopts the -wal and -shm next to any file it opens, and truncates them when they do not
// fit; checking the header first keeps them intact next to a file that is no database at all.
std::optional<std::string> headerProblem(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  char header[16] = {};
  in.read(header, sizeof header);
  if (in.gcount() == 0) return std::nullopt;  // empty: SQLite takes it as a new database
  const std::string_view magic("SQLite format 3\0", 16);
  if (in.gcount() == sizeof header && std::string_view(header, sizeof header) == magic) return std::nullopt;
  return "no SQLite header";
}

// A file with no tables and no marks is new (or was left empty by a crash while it was created).
// `wal` tells whether the file took the WAL journal.
OpenResult checkOrCreateSchema(sqlite3* db, const std::filesystem::path& path, bool* wal) {
  std::string applicationId, version, tables;
  int rc = query(db, "PRAGMA application_id", &applicationId);
  if (rc == SQLITE_OK) rc = query(db, "PRAGMA user_version", &version);
  if (rc == SQLITE_OK) rc = query(db, "SELECT count(*) FROM sqlite_schema", &tables);
  if (rc != SQLITE_OK) return failure(db, rc, "reading the schema");
  const bool isNew = applicationId == "0" && version == "0" && tables == "0";
  if (!isNew && applicationId != std::to_string(kApplicationId))
    return unusable("not an Ironshift preference file (application id " + applicationId + ")");
  if (!isNew && version != std::to_string(kSchemaVersion))
    return unusable("schema version " + version + ", this build reads version " +
                    std::to_string(kSchemaVersion));

  std::string mode;
  rc = query(db, "PRAGMA journal_mode = WAL", &mode);
  if (rc != SQLITE_OK) return failure(db, rc, "switching to WAL");
  *wal = mode == "wal";
  if (!*wal)
    log::warning("preferences {}: journal mode is '{}', WAL is not available here", path.string(), mode);
  // In WAL mode a NORMAL commit is in the operating system when it returns, which a crash of the
  // process cannot undo; the WalFlusher adds the fsync off the game's thread. Other journals
  // need FULL for that.
  rc = query(db, *wal ? "PRAGMA synchronous = NORMAL" : "PRAGMA synchronous = FULL", nullptr);
  if (rc != SQLITE_OK) return failure(db, rc, "setting synchronous mode");

  if (isNew) {
    const std::string create = std::string("BEGIN IMMEDIATE; ") + kCreateSchema +
                               "; PRAGMA application_id = " + std::to_string(kApplicationId) +
                               "; PRAGMA user_version = " + std::to_string(kSchemaVersion) + "; COMMIT";
    rc = sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      OpenResult result = failure(db, rc, "creating the preference table");
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      return result;
    }
  }
  return OpenResult{Status::Ok, nullptr, {}, {}};
}

}  // namespace

void PreferenceFile::Closer::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void PreferenceFile::Closer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

PreferenceFile::~PreferenceFile() = default;

PreferenceFile::OpenResult PreferenceFile::open(const std::filesystem::path& path) {
  if (std::optional<std::string> problem = headerProblem(path)) return unusable(*problem);

  std::unique_ptr<PreferenceFile> file(new PreferenceFile);
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  file->db_.reset(db);
  if (rc != SQLITE_OK) return failure(db, rc, "opening");
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, kBusyTimeoutMs);

  // Reads every page, so damage anywhere is found now rather than in the middle of a game.
  std::string check;
  rc = query(db, "PRAGMA quick_check", &check);
  if (rc != SQLITE_OK) return failure(db, rc, "checking");
  if (check != "ok") return unusable("integrity check: " + check);

  // Another program's file must be turned away before anything here writes to it.
  bool wal = false;
  OpenResult schema = checkOrCreateSchema(db, path, &wal);
  if (schema.status != Status::Ok) return schema;

  // A preference table of another shape fails to prepare against these statements.
  sqlite3_stmt* raw = nullptr;
  rc = sqlite3_prepare_v3(db, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  file->upsert_.reset(raw);
  if (rc == SQLITE_ERROR) return unusable("preference table: " + describe(db, rc));
  if (rc != SQLITE_OK) return failure(db, rc, "preparing writes");
  raw = nullptr;
  rc = sqlite3_prepare_v2(db, kSelectAll, -1, &raw, nullptr);
  std::unique_ptr<sqlite3_stmt, Closer> select(raw);
  if (rc == SQLITE_ERROR) return unusable("preference table: " + describe(db, rc));
  if (rc != SQLITE_OK) return failure(db, rc, "preparing reads");

  OpenResult result;
  while ((rc = sqlite3_step(raw)) == SQLITE_ROW) {
    if (sqlite3_column_type(raw, 0) != SQLITE_TEXT) return unusable("a row's key is not text");
    std::string key = columnText(raw, 0);
    std::string problem;
    std::optional<PrefValue> value = rowValue(raw, &problem);
    if (!value) return unusable("row '" + key + "': " + problem);
    result.rows.emplace(std::move(key), std::move(*value));
  }
  if (rc != SQLITE_DONE) return failure(db, rc, "loading");

  if (wal) file->flusher_ = std::make_unique<WalFlusher>(path.string() + "-wal");

  result.status = Status::Ok;
  result.file = std::move(file);
  return result;
}

std::optional<std::string> PreferenceFile::write(std::string_view key, const PrefValue& value) {
  sqlite3_stmt* statement = upsert_.get();
  sqlite3_reset(statement);
  // An empty string_view may carry a null pointer, which SQLite would bind as NULL.
  const char* keyData = key.data() != nullptr ? key.data() : "";
  int rc = sqlite3_bind_text64(statement, 1, keyData, key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  const std::string_view kind = kindName(prefKindOf(value));
  if (rc == SQLITE_OK)
    rc = sqlite3_bind_text(statement, 2, kind.data(), static_cast<int>(kind.size()), SQLITE_STATIC);
  if (rc == SQLITE_OK) {
    if (const auto* i = std::get_if<int>(&value)) {
      rc = sqlite3_bind_int64(statement, 3, *i);
    } else if (const auto* f = std::get_if<float>(&value)) {
      rc = sqlite3_bind_int64(statement, 3, std::bit_cast<std::uint32_t>(*f));
    } else {
      const std::string& s = std::get<std::string>(value);
      rc = sqlite3_bind_text64(statement, 3, s.c_str(), s.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
  }
  // Outside an explicit transaction the statement is its own transaction, committed by step.
  if (rc == SQLITE_OK) rc = sqlite3_step(statement);
  std::optional<std::string> error;
  if (rc != SQLITE_DONE) error = describe(db_.get(), rc);
  else if (flusher_) flusher_->committed();
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return error;
}

}  // namespace engine
