// Starting a level from the command line: the options become the keys the front end writes.

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "level/start_options.h"
#include "level_world.h"
#include "progress/progress_keys.h"

namespace ironshift::test {
namespace {

// Builds a command line as main would get it, with a program name in front because argument 0 is
// not an option. args is taken by value, so the caller's list stays unchanged.
LevelStartArgs parse(std::vector<std::string> args) {
  args.insert(args.begin(), "ironshift");
  std::vector<const char*> argv;
  // These pointers refer into args, so args must not change between here and the call. The array
  // has no closing null; the count alone marks its end.
  for (const auto& a : args) argv.push_back(a.c_str());
  return takeLevelStartOptions(static_cast<int>(argv.size()), argv.data());
}

struct KeysCase {
  std::vector<std::string> args;
  int mode, custom;
  const char* levelKey;  // where the level index goes, or null
  // Zero-based, one less than the --level value: 5 on the command line is stored as 4. It is not
  // checked when levelKey is null.
  int index;
};

void PrintTo(const KeysCase& c, std::ostream* os) {
  for (const std::string& a : c.args) *os << a << " ";
  *os << "-> " << (c.levelKey ? c.levelKey : "no level key") << " " << c.index;
}

class LevelStartKeys : public ::testing::TestWithParam<KeysCase> {};

TEST_P(LevelStartKeys, WritesTheFrontEndsKeys) {
  const KeysCase& c = GetParam();
  auto parsed = parse(c.args);
  ASSERT_EQ(parsed.error, "");
  LevelWorld lw;
  writeLevelStart(lw.prefs(), parsed.start);
  // The default of -1 keeps a missing mode key from passing as mode 0. For the custom key the
  // default is 0, so a missing key and a stored 0 count alike.
  EXPECT_EQ(lw.prefs().getInt(keys::kMode, -1), c.mode);
  EXPECT_EQ(lw.prefs().getInt(keys::kCustom, 0), c.custom);
  // At most one of the three level keys may exist afterwards. The null test comes first so that
  // key is never compared with a null levelKey.
  for (auto key : {keys::kCurrentLevel, keys::kCurrentLevelMechrobot, keys::kCurrentLevelCustomMode})
    EXPECT_EQ(lw.prefs().hasKey(key), c.levelKey && key == c.levelKey) << key;
  if (c.levelKey) {
    EXPECT_EQ(lw.prefs().getInt(c.levelKey, -1), c.index);
  }
  // The run starts in the game scene.
  ASSERT_GE(parsed.rest.size(), 3u);
  // With no --scene given, the pair is appended at the end, after the program name, hence the
  // minimum size of three.
  EXPECT_EQ(parsed.rest[parsed.rest.size() - 2], "--scene");
  EXPECT_EQ(parsed.rest.back(), "GamePlay");
}

// The rows cover both spellings, "--level 5" and "--level=50". Mode 3 accepts a level but stores
// none, and mode 2 without --level writes no level key either.
INSTANTIATE_TEST_SUITE_P(
    Options, LevelStartKeys,
    ::testing::Values(KeysCase{{"--mode", "0", "--level", "5"}, 0, 0, "CurrentLevel", 4},
                      KeysCase{{"--mode=1", "--level=50"}, 1, 0, "CurrentLevel_Mechrobot", 49},
                      KeysCase{{"--mode", "2", "--custom", "1", "--level", "1"}, 2, 1, "CurrentLevel_customMode", 0},
                      KeysCase{{"--mode", "3", "--level", "9"}, 3, 0, nullptr, 0},
                      KeysCase{{"--mode", "2", "--custom", "2"}, 2, 2, nullptr, 0}),
                         [](const auto& p) {
                           // Joins the arguments with underscores and drops other signs:
                           // "--mode=1" and "--level=50" become mode_1_level_50. The spaced
                           // spelling of the same values would give the same name, and names must
                           // be unique.
                           std::string name;
                           for (const std::string& a : p.param.args) {
                             if (!name.empty()) name += '_';
                             for (char ch : a)
                               if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                               else if (ch == '=') name += '_';
                           }
                           return name;
                         });

// The mode option and its value are taken out, while the rest keeps its order. Boot stays the only
// scene, and without any start option no scene is added.
TEST(LevelStartOptions, OtherArgumentsPassThroughAndAGivenSceneStays) {
  auto parsed = parse({"--headless", "--mode", "0", "--scene", "Boot", "--frames", "3"});
  EXPECT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.rest, (std::vector<std::string>{"ironshift", "--headless", "--scene", "Boot", "--frames", "3"}));
  auto none = parse({"--headless"});
  EXPECT_FALSE(none.start.any());
  EXPECT_EQ(none.rest, (std::vector<std::string>{"ironshift", "--headless"}));
}

// "-1" after --mode is read as its value, not as another option, and "5.5" is refused whole
// instead of being cut to 5. The message repeats the text as typed.
TEST(LevelStartOptions, BadValuesAreRefusedWithTheOptionNamed) {
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"--mode", "4"}, "--mode must be a whole number from 0 to 3, not 4"},
      {{"--mode", "-1"}, "--mode must be a whole number from 0 to 3, not -1"},
      {{"--custom", "x"}, "--custom must be a whole number from 0 to 2, not x"},
      {{"--level", "0"}, "--level must be a whole number from 1 to 50, not 0"},
      {{"--level", "51"}, "--level must be a whole number from 1 to 50, not 51"},
      {{"--level=5.5"}, "--level must be a whole number from 1 to 50, not 5.5"},
      {{"--level"}, "--level needs a value"},
  };
  for (const auto& [args, message] : cases) EXPECT_EQ(parse(args).error, message);
}

}  // namespace
}  // namespace ironshift::test
