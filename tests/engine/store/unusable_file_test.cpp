// A prefs.sqlite3 the store cannot use is moved aside, intact, and a fresh store takes its place.

#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "log/log.h"
#include "store/preference_store.h"
#include "store_test_support.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Makes repeatable noise: the same seed gives the same bytes, so a failure can be reproduced. The
// unsigned arithmetic wraps by definition, and the byte is taken from bits 16 to 23 because the
// low bits of such a generator repeat quickly. With seed 1, x becomes 1103527590, and shifting by
// 16 gives 0x41C6, so the first byte is 0xC6.
std::string garbage(std::size_t size, unsigned seed) {
  std::string bytes(size, '\0');
  unsigned x = seed;
  for (char& c : bytes) {
    x = x * 1103515245u + 12345u;
    c = static_cast<char>(x >> 16);
  }
  return bytes;
}

// Changes the file through SQLite directly, bypassing the store, to build states the store should
// refuse.
void runSql(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* message = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
  // The error text is copied before it is freed, and the database is closed before the result is
  // asserted, because a failing ASSERT returns at once and would leave the file open.
  const std::string text = message != nullptr ? message : "";
  sqlite3_free(message);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << text << " in: " << sql;
}

// A real store file with a few rows, left closed (and so checkpointed) for a test to damage.
void makeStoreFile(const fs::path& file, int rows = 2) {
  // The store takes a directory and chooses the file name itself, so the path passed in has to be
  // the prefs.sqlite3 of that directory.
  auto prefs = PreferenceStore::open(file.parent_path());
  prefs->setInt("lives", 3);
  prefs->setString("name", "Ada");
  // Counting starts at 2 because two rows already exist; rows = 200 adds 198 fillers of 200
  // characters, enough to spread the table over several pages.
  for (int i = 2; i < rows; ++i) prefs->setString("filler" + std::to_string(i), std::string(200, 'f'));
}

// Counts set-aside databases, not files: the -wal and -shm companions are skipped so that one
// event gives one entry. Directory order is unspecified, hence the sort.
std::vector<fs::path> asideFiles(const fs::path& dir) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    const bool companion = name.ends_with("-wal") || name.ends_with("-shm");
    if (name.starts_with("prefs.sqlite3.corrupt-") && !companion) found.push_back(entry.path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

// Compares whole files without dumping kilobytes of binary into the failure message.
::testing::AssertionResult holdsBytes(const fs::path& file, const std::string& expected) {
  const std::string actual = test::readBytes(file);
  if (actual == expected) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << file << " holds " << actual.size() << " bytes that differ from the "
                                       << expected.size() << " expected";
}

class UnusableFileTest : public ::testing::Test {
 protected:
  fs::path file() const { return dir_.path() / "prefs.sqlite3"; }

  // The one error line an open that sets a file aside must log, naming both paths.
  void expectOneLineNaming(const fs::path& aside) const {
    const auto& lines = log::recordSinceMark();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(file().string()), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(aside.string()), std::string::npos) << lines[0];
  }

  test::TempDir dir_;
};

TEST_F(UnusableFileTest, FileIsMovedAsideIntactAndAFreshStoreIsUsed) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
  };
  const Case cases[] = {
      {"garbage bytes", [](const fs::path& f) { test::writeBytes(f, garbage(8192, 1)); }},
      {"SQLite header then garbage",
       [](const fs::path& f) { test::writeBytes(f, std::string("SQLite format 3\0", 16) + garbage(4000, 2)); }},
      {"another program's database",
       [](const fs::path& f) {
         // A valid database that opens without error, so only a look at its tables can tell that
         // it is not a preference store.
         runSql(f, "CREATE TABLE scores (name TEXT, points INT); INSERT INTO scores VALUES ('a', 1)");
       }},
      {"newer schema version",
       [](const fs::path& f) {
         makeStoreFile(f);
         runSql(f, "PRAGMA user_version = 2");
       }},
      {"preference table without its key constraint",
       [](const fs::path& f) {
         makeStoreFile(f);
         // CREATE TABLE AS copies columns and rows but no primary key or other constraints, so the
         // result has the right columns and data yet no longer guarantees one row per key.
         runSql(f, "CREATE TABLE copy AS SELECT * FROM prefs; DROP TABLE prefs; ALTER TABLE copy RENAME TO prefs");
       }},
      {"preference table missing a column",
       [](const fs::path& f) {
         makeStoreFile(f);
         runSql(f, "ALTER TABLE prefs RENAME COLUMN kind TO type");
       }},
      {"row of an unknown kind",
       [](const fs::path& f) {
         makeStoreFile(f);
         // One bad row is enough: the "name" row is still good, but the whole file is expected to
         // move aside.
         runSql(f, "UPDATE prefs SET kind = 'double' WHERE key = 'lives'");
       }},
      {"int row holding text",
       [](const fs::path& f) {
         makeStoreFile(f);
         runSql(f, "UPDATE prefs SET value = 'three' WHERE key = 'lives'");
       }},
      {"int row beyond 32 bits",
       [](const fs::path& f) {
         makeStoreFile(f);
         // 4294967296 is 2 to the 32nd, whose low 32 bits are all zero, so a read that merely
         // truncated it would pass it off as a valid 0.
         runSql(f, "UPDATE prefs SET value = 4294967296 WHERE key = 'lives'");
       }},
      {"damaged page",
       [](const fs::path& f) {
         makeStoreFile(f, 200);
         std::string bytes = test::readBytes(f);
         // Requires more than 12288 bytes, so the replaced range lies well inside the file.
         ASSERT_GT(bytes.size(), 3 * 4096u);
         // Overwrites bytes 4096 to 8191 and keeps the length. The start of the file, with its
         // SQLite header, stays intact, so the damage shows only when the store looks further in.
         bytes.replace(4096, 4096, garbage(4096, 3));
         test::writeBytes(f, bytes);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one directory, so the previous case's store, companions and set-aside file
    // must go, or the count of one below would be wrong.
    for (const auto& entry : fs::directory_iterator(dir_.path())) fs::remove_all(entry.path());
    c.make(file());
    // Taken after the case has closed the file and before the store opens it, so it is the exact
    // content the set-aside copy must hold.
    const std::string before = test::readBytes(file());

    log::markRecord();
    auto prefs = PreferenceStore::open(dir_.path());
    const std::vector<fs::path> aside = asideFiles(dir_.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(holdsBytes(aside[0], before));
    expectOneLineNaming(aside[0]);

    EXPECT_TRUE(prefs->entries().empty());
    prefs->setInt("fresh", 1);
    // Closing and reopening shows that the replacement is a lasting store: the value is still
    // there, nothing is logged and no second file is set aside.
    prefs.reset();
    log::markRecord();
    prefs = PreferenceStore::open(dir_.path());
    EXPECT_EQ(prefs->getInt("fresh", 0), 1);
    EXPECT_TRUE(log::recordSinceMark().empty());
    EXPECT_EQ(asideFiles(dir_.path()).size(), 1u);
  }
}

TEST_F(UnusableFileTest, EachSetAsideKeepsItsCompanionsAndNeverReplacesAnEarlierOne) {
  // Separate seeds and sizes make the three files distinguishable, so a companion saved under the
  // wrong name would fail the comparison.
  const std::string first = garbage(8192, 10), firstWal = garbage(5000, 11), firstShm = garbage(3000, 12);
  test::writeBytes(file(), first);
  test::writeBytes(dir_.path() / "prefs.sqlite3-wal", firstWal);
  test::writeBytes(dir_.path() / "prefs.sqlite3-shm", firstShm);
  log::markRecord();
  auto prefs = PreferenceStore::open(dir_.path());
  ASSERT_EQ(asideFiles(dir_.path()).size(), 1u);
  const fs::path firstAside = asideFiles(dir_.path())[0];
  expectOneLineNaming(firstAside);
  EXPECT_TRUE(holdsBytes(firstAside, first));
  EXPECT_TRUE(holdsBytes(fs::path(firstAside.string() + "-wal"), firstWal));
  EXPECT_TRUE(holdsBytes(fs::path(firstAside.string() + "-shm"), firstShm));
  prefs->setInt("after.first", 1);
  // The store must be closed before its file is overwritten below, or it would still have the old
  // database open.
  prefs.reset();

  // Same second, so the second file needs a name of its own.
  const std::string second = garbage(8192, 20);
  test::writeBytes(file(), second);
  log::markRecord();
  prefs = PreferenceStore::open(dir_.path());
  const std::vector<fs::path> aside = asideFiles(dir_.path());
  ASSERT_EQ(aside.size(), 2u);
  // Which name sorts first is not assumed; the new file is whichever one was not there before.
  const fs::path secondAside = aside[0] == firstAside ? aside[1] : aside[0];
  expectOneLineNaming(secondAside);
  EXPECT_TRUE(holdsBytes(firstAside, first));
  EXPECT_TRUE(holdsBytes(fs::path(firstAside.string() + "-wal"), firstWal));
  EXPECT_TRUE(holdsBytes(secondAside, second));
  // The first replacement store was itself overwritten with garbage, so its value must not
  // reappear in the second.
  EXPECT_FALSE(prefs->hasKey("after.first"));
  prefs->setInt("after.second", 2);
  prefs.reset();
  prefs = PreferenceStore::open(dir_.path());
  EXPECT_EQ(prefs->getInt("after.second", 0), 2);
}

}  // namespace
}  // namespace engine
