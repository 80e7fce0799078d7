/*
 * Pins down what the preference store promises its callers: exact values, quiet defaults, one
 * warning per kind of mismatch, and type changes that leave nothing of the old value. Tests write
 * through the typed setters, usually close and reopen the store on the same directory, and then
 * read back, so both the live store and the file are covered. Values travel as PrefValue variants,
 * which small helpers turn into setter calls, getter calls and comparable text. Log checks count
 * from the latest log::markRecord call, so the mark has to come just before the calls being
 * judged.
 */
#include "store/preference_store.h"

#include <bit>
#include <climits>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "log/log.h"
#include "store_test_support.h"

namespace engine {
namespace {

// Picks the setter from the alternative the variant holds, so one table can mix types.
void store(PreferenceStore& prefs, const std::string& key, const PrefValue& value) {
  if (const auto* i = std::get_if<int>(&value))
    prefs.setInt(key, *i);
  else if (const auto* f = std::get_if<float>(&value))
    prefs.setFloat(key, *f);
  else
    prefs.setString(key, std::get<std::string>(value));
}

// Reads `key` with the getter of `kind`, using a default none of the tables store.
PrefValue readAs(const PreferenceStore& prefs, const std::string& key, PrefKind kind) {
  switch (kind) {
    case PrefKind::Int: return prefs.getInt(key, -424242);
    case PrefKind::Float: return prefs.getFloat(key, -4242.42f);
    case PrefKind::String: return prefs.getString(key, "<default>");
  }
  // Reached only if the kind is none of the three enumerators above.
  return {};
}

// Floats by their bits: 0.1f must come back as 0.1f, not as its nearest double or -0 as 0.
std::string exact(const PrefValue& value) {
  // The type name leads the text, so the int 5 and the string "5" never compare equal. Comparing
  // text also lets a NaN match itself, which == on floats would refuse.
  if (const auto* i = std::get_if<int>(&value)) return fmt::format("int {}", *i);
  if (const auto* f = std::get_if<float>(&value))
    return fmt::format("float {} (bits {:08x})", *f, std::bit_cast<std::uint32_t>(*f));
  return "string \"" + std::get<std::string>(value) + "\"";
}

// Relies on the PrefKind enumerators having the same order as the alternatives of PrefValue.
// Reordering one without the other would make the checks here ask for the wrong type.
PrefKind kindOfValue(const PrefValue& value) { return static_cast<PrefKind>(value.index()); }

// Keeps the log's order, so callers may tie the first match to the earliest call. Callers put
// quotes around the key to match it as a whole name.
std::vector<std::string> recordLinesMentioning(std::string_view text) {
  std::vector<std::string> lines;
  for (const std::string& line : log::recordSinceMark())
    if (line.find(text) != std::string::npos) lines.push_back(line);
  return lines;
}

class PreferenceStoreTest : public ::testing::Test {
 protected:
  // The old store is destroyed before the new one opens, so what is read afterwards has to come
  // from the file. The mark is set after closing, which limits the check to lines logged by the
  // open itself.
  void reopen() {
    prefs_.reset();
    log::markRecord();
    prefs_ = PreferenceStore::open(dir_.path());
    ASSERT_NE(prefs_, nullptr);
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty record.
    EXPECT_TRUE(log::recordSinceMark().empty()) << "reopening logged: " << log::recordSinceMark().front();
  }

  // Must stay declared before prefs_: the store opens inside this directory, and members are
  // destroyed in reverse, so the store closes before its folder is removed.
  test::TempDir dir_;
  std::unique_ptr<PreferenceStore> prefs_ = PreferenceStore::open(dir_.path());
};

TEST_F(PreferenceStoreTest, AbsentKeysGiveTheDefaultQuietly) {
  log::markRecord();
  EXPECT_EQ(prefs_->getInt("missing", 42), 42);
  EXPECT_EQ(prefs_->getFloat("missing", 2.5f), 2.5f);
  EXPECT_EQ(prefs_->getString("missing", "fallback"), "fallback");
  EXPECT_FALSE(prefs_->hasKey("missing"));
  EXPECT_EQ(prefs_->kindOf("missing"), std::nullopt);
  EXPECT_TRUE(prefs_->entries().empty());
  EXPECT_TRUE(log::recordSinceMark().empty());
}

TEST_F(PreferenceStoreTest, ValuesComeBackExactlyBeforeAndAfterReopening) {
  struct Case {
    std::string key;
    PrefValue value;
  };
  // Keys must be unique, since the entry count is later compared with the number of cases. The
  // values sit at edges where a conversion would show: "0042" must not turn into 42, -0.0f must
  // keep its sign, and a 100000-character string must not be cut.
  const std::vector<Case> cases = {
      {"lives", 3},
      {"int.min", INT_MIN},
      {"int.max", INT_MAX},
      {"int.zero", 0},
      {"float.tenth", 0.1f},
      {"float.subnormal", 1e-38f},
      {"float.denorm_min", std::numeric_limits<float>::denorm_min()},
      {"float.negative_zero", -0.0f},
      {"float.max", std::numeric_limits<float>::max()},
      {"float.minus_infinity", -std::numeric_limits<float>::infinity()},
      {"float.nan", std::numeric_limits<float>::quiet_NaN()},
      {"string.plain", std::string("Ada")},
      {"string.empty", std::string()},
      {"string.quotes", std::string(R"(it's "quoted" \ and `ticked`)")},
      {"string.injection", std::string("'); DROP TABLE prefs; --")},
      {"string.unicode", std::string("héllo ✓ 日本語 🎮")},
      {"string.looks_numeric", std::string("0042")},
      {"string.control", std::string("a\nb\tc\r\n")},
      {"string.long", std::string(100000, 'x')},
      {"it's a \"key\"", 1},
      {"'; DROP TABLE prefs; --", std::string("still here")},
      {"ключ/🗝", 2.5f},
      {"%_*? LIKE wildcards", 7},
      {"  spaced  ", std::string("  ")},
  };
  // Everything is stored before anything is read, so a key that overwrote another would be
  // noticed.
  for (const Case& c : cases) store(*prefs_, c.key, c.value);

  // Reads through the prefs_ member at each call, so the same lambda works on the new store after
  // reopen().
  auto expectAll = [&](const char* when) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(when) + ", key \"" + c.key + "\"");
      EXPECT_EQ(prefs_->kindOf(c.key), kindOfValue(c.value));
      EXPECT_EQ(exact(readAs(*prefs_, c.key, kindOfValue(c.value))), exact(c.value));
    }
    EXPECT_EQ(prefs_->entries().size(), cases.size());
  };
  expectAll("same run");
  reopen();
  expectAll("after reopening");
}

TEST_F(PreferenceStoreTest, EmptyKeyAndEmptyValueAreOrdinary) {
  log::markRecord();
  // A default string_view has a null data pointer as well as zero length, and it still has to be
  // stored as empty text, not treated as absent.
  prefs_->setString(std::string_view(), std::string_view());
  EXPECT_TRUE(log::recordSinceMark().empty());
  reopen();
  EXPECT_EQ(prefs_->kindOf(""), PrefKind::String);
  EXPECT_EQ(prefs_->getString("", "<default>"), "");
}

TEST_F(PreferenceStoreTest, KeysAreCaseSensitive) {
  prefs_->setInt("Volume", 1);
  prefs_->setInt("volume", 2);
  reopen();
  EXPECT_EQ(prefs_->getInt("Volume", 0), 1);
  EXPECT_EQ(prefs_->getInt("volume", 0), 2);
  EXPECT_FALSE(prefs_->hasKey("VOLUME"));
}

// Five rounds of three mismatched reads make 15 mismatches but only three log lines: "volume" as
// int, "volume" as string and "music" as float.
TEST_F(PreferenceStoreTest, ReadOfAnotherTypeGivesTheDefaultAndWarnsOncePerKeyAndType) {
  prefs_->setFloat("volume", 0.5f);
  prefs_->setInt("music", 1);
  log::markRecord();
  for (int frame = 0; frame < 5; ++frame) {
    EXPECT_EQ(prefs_->getInt("volume", 7), 7);
    EXPECT_EQ(prefs_->getString("volume", "loud"), "loud");
    EXPECT_EQ(prefs_->getFloat("music", 0.75f), 0.75f);
  }
  // Reads of the right type still succeed after the mismatched ones, so a refused read neither
  // changes nor drops the stored value.
  EXPECT_EQ(prefs_->getFloat("volume", 0.0f), 0.5f);
  EXPECT_EQ(prefs_->getInt("music", 0), 1);

  EXPECT_EQ(log::recordSinceMark().size(), 3u);
  const std::vector<std::string> volume = recordLinesMentioning("'volume'");
  ASSERT_EQ(volume.size(), 2u);
  // Both lines must name the stored type. The requested type differs and follows the order of the
  // first reads, int and then string.
  for (const std::string& line : volume) EXPECT_NE(line.find("float"), std::string::npos) << line;
  EXPECT_NE(volume[0].find("int"), std::string::npos) << volume[0];
  EXPECT_NE(volume[1].find("string"), std::string::npos) << volume[1];
  const std::vector<std::string> music = recordLinesMentioning("'music'");
  ASSERT_EQ(music.size(), 1u);
  EXPECT_NE(music[0].find("int"), std::string::npos) << music[0];
  EXPECT_NE(music[0].find("float"), std::string::npos) << music[0];
}

TEST_F(PreferenceStoreTest, WriteOfAnotherTypeReplacesTypeAndValue) {
  const PrefValue sample[] = {5, 0.25f, std::string("five")};
  struct Change {
    std::string key;
    PrefValue before, after;
  };
  std::vector<Change> changes;
  // Three samples give nine ordered pairs; dropping the three of equal type leaves six changes.
  // Each gets a key built from both indexes, so no change touches another's entry.
  for (const PrefValue& before : sample)
    for (const PrefValue& after : sample)
      if (before.index() != after.index())
        changes.push_back({fmt::format("k{}{}", before.index(), after.index()), before, after});

  for (const Change& c : changes) {
    store(*prefs_, c.key, c.before);
    store(*prefs_, c.key, c.after);
  }
  auto expectReplaced = [&](const char* when) {
    for (const Change& c : changes) {
      SCOPED_TRACE(std::string(when) + ", " + exact(c.before) + " then " + exact(c.after));
      EXPECT_EQ(prefs_->kindOf(c.key), kindOfValue(c.after));
      EXPECT_EQ(exact(readAs(*prefs_, c.key, kindOfValue(c.after))), exact(c.after));
      // Asking for the old type must give the same result as a key that was never stored, which is
      // the getter's default.
      EXPECT_EQ(exact(readAs(*prefs_, c.key, kindOfValue(c.before))),
                exact(readAs(*prefs_, "absent", kindOfValue(c.before))));
    }
  };
  expectReplaced("same run");
  reopen();
  expectReplaced("after reopening");
}

// Keys are written b, a, c, d and expected in sorted order, so insertion order would fail. Floats
// are expected in their short form: 0.1f reads "0.1", not the longer digits of its double value.
TEST_F(PreferenceStoreTest, EntriesListEveryKeyInOrderWithItsValueAsText) {
  prefs_->setInt("b.count", -12);
  prefs_->setFloat("a.volume", 0.1f);
  prefs_->setString("c.name", "Ada");
  prefs_->setFloat("d.tiny", 1e-38f);
  reopen();
  const std::vector<PrefEntry> entries = prefs_->entries();
  const PrefEntry expected[] = {{"a.volume", PrefKind::Float, "0.1"},
                                {"b.count", PrefKind::Int, "-12"},
                                {"c.name", PrefKind::String, "Ada"},
                                {"d.tiny", PrefKind::Float, "1e-38"}};
  // Stops the test on a size mismatch, because the loop indexes both lists with one counter.
  ASSERT_EQ(entries.size(), std::size(expected));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].key, expected[i].key);
    EXPECT_EQ(entries[i].kind, expected[i].kind);
    EXPECT_EQ(entries[i].value, expected[i].value);
  }
}

}  // namespace
}  // namespace engine
