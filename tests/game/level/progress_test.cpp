// Saved progress: the unlock and next-level rules per mode, and the wallet's adding setters.

#include <ostream>
#include <climits>

#include <gtest/gtest.h>

#include "level_world.h"
#include "progress/player_preference_manager_script.h"
#include "progress/progress_keys.h"

namespace ironshift::test {
namespace {

// A signed number as a test name can carry it.
std::string signedName(int v) { return v < 0 ? "minus" + std::to_string(-v) : std::to_string(v); }

// A row with unlockedAfter equal to unlocked stands for "nothing to record"; the test derives the
// expected return value of recordUnlock from that comparison, so it has no field of its own.
struct UnlockCase {
  const char* what;
  int mode;
  int current, unlocked;
  int unlockedAfter;
};

// GoogleTest finds this by argument lookup and uses it in failure messages, so it has to stay in
// the namespace of UnlockCase.
void PrintTo(const UnlockCase& c, std::ostream* os) {
  *os << c.what << ": mode " << c.mode << ", current " << c.current << ", unlocked " << c.unlocked << " -> " << c.unlockedAfter;
}

class UnlockProgress : public ::testing::TestWithParam<UnlockCase> {};

// Recording a win raises the unlocked count by one only at the frontier: 4 of 4 gives 5, while a
// replay of 2 with 5 unlocked leaves 5.
TEST_P(UnlockProgress, MovesOnlyWhenTheCurrentLevelIsTheLastUnlocked) {
  const UnlockCase& c = GetParam();
  LevelWorld lw;
  auto& prefs = lw.prefs();
  const auto current = currentLevelKey(c.mode);
  const auto unlocked = unlockedLevelsKey(c.mode);
  // Both lookups return an optional that is empty for a mode without levels, so this must hold
  // before the dereferences below.
  ASSERT_TRUE(current && unlocked);
  prefs.setInt(*current, c.current);
  prefs.setInt(*unlocked, c.unlocked);
  // True is expected exactly when the count moves: 4 to 5 gives true, 5 to 5 gives false.
  EXPECT_EQ(recordUnlock(prefs, c.mode), c.unlockedAfter != c.unlocked);
  EXPECT_EQ(prefs.getInt(*unlocked, 0), c.unlockedAfter);
  // Recording the unlock leaves the current level alone; moving on is the separate job of
  // advanceCurrentLevel.
  EXPECT_EQ(prefs.getInt(*current, 0), c.current);
}

// The generated name is built from the numbers because "what" holds spaces, which test names can't
// carry. Two rows with the same mode, current and unlocked would clash.
INSTANTIATE_TEST_SUITE_P(Modes, UnlockProgress,
                         ::testing::Values(UnlockCase{"classic win at the frontier", kClassic, 4, 4, 5},
                                           UnlockCase{"classic replay of an earlier level", kClassic, 2, 5, 5},
                                           UnlockCase{"mech robot first level", kMechRobot, 0, 0, 1},
                                           UnlockCase{"custom mode frontier", kCustom, 7, 7, 8},
                                           UnlockCase{"custom replay", kCustom, 1, 3, 3}),
                         [](const auto& p) { return "mode" + std::to_string(p.param.mode) + "_current" + std::to_string(p.param.current) + "_unlocked" + std::to_string(p.param.unlocked); });

TEST(ModeKeys, EachLevelModeHasItsOwnPairAndFreeModeNone) {
  EXPECT_EQ(currentLevelKey(kClassic), keys::kCurrentLevel);
  EXPECT_EQ(currentLevelKey(kMechRobot), keys::kCurrentLevelMechrobot);
  EXPECT_EQ(currentLevelKey(kCustom), keys::kCurrentLevelCustomMode);
  EXPECT_EQ(unlockedLevelsKey(kClassic), keys::kUnlockedLevels);
  EXPECT_EQ(unlockedLevelsKey(kMechRobot), keys::kUnlockedLevelsMechRobot);
  EXPECT_EQ(unlockedLevelsKey(kCustom), keys::kUnlockedLevelsCustomMode);
  // -1 and 4 are numbers outside the known modes and get an empty optional just as free mode does.
  // The cast gives the braced list a single element type.
  for (int mode : {static_cast<int>(kFreeMode), -1, 4}) {
    EXPECT_FALSE(currentLevelKey(mode)) << mode;
    EXPECT_FALSE(unlockedLevelsKey(mode)) << mode;
  }
}

TEST(ModeKeys, FreeModeWinAndNextLevelWriteNothing) {
  LevelWorld lw;
  EXPECT_FALSE(recordUnlock(lw.prefs(), kFreeMode));
  advanceCurrentLevel(lw.prefs(), kFreeMode);
  // Checking the whole store, not single keys, also catches a default value written under some
  // other key.
  EXPECT_TRUE(lw.prefs().entries().empty());
}

TEST(ModeKeys, NextLevelAddsOneToTheModesKeyOnly) {
  LevelWorld lw;
  lw.prefs().setInt(keys::kCurrentLevelMechrobot, 7);
  advanceCurrentLevel(lw.prefs(), kMechRobot);
  EXPECT_EQ(lw.prefs().getInt(keys::kCurrentLevelMechrobot, 0), 8);
  // hasKey tells an absent key from one stored as 0, which getInt with a default of 0 could not.
  EXPECT_FALSE(lw.prefs().hasKey(keys::kCurrentLevel));
  EXPECT_FALSE(lw.prefs().hasKey(keys::kCurrentLevelCustomMode));
}

struct WalletCase {
  int stored;
  int delta;
  int after;
};

void PrintTo(const WalletCase& c, std::ostream* os) { *os << c.stored << " + " << c.delta << " = " << c.after; }

class WalletAdds : public ::testing::TestWithParam<WalletCase> {};

// Despite their names, both setters add to the stored amount: 20000 with -20000 leaves 0, and 100
// with -150 goes below zero to -50.
TEST_P(WalletAdds, GoldsAndPacksAddTheSignedDelta) {
  const WalletCase& c = GetParam();
  LevelWorld lw;
  lw.loadText(R"({"objects": [{"name": "Wallet", "components": [{"type": "playerPreferenceManagerScript"}]}]})");
  auto* wallet = playerPreferenceManagerScript::instance.get();
  ASSERT_NE(wallet, nullptr);
  // The amounts are stored after the scene has loaded, so the sums are right only if the setters
  // start from what the store holds now, not from a value read at load.
  lw.prefs().setInt(keys::kTotalGolds, c.stored);
  lw.prefs().setInt(keys::kTotalHealth, c.stored);
  wallet->SetTotalGolds(c.delta);
  wallet->SettotalHealth(c.delta);
  EXPECT_EQ(wallet->GetTotalGolds(), c.after);
  EXPECT_EQ(wallet->GettotalHealth(), c.after);
  // Reads the store directly, so a total kept only inside the component would fail here.
  EXPECT_EQ(lw.prefs().getInt(keys::kTotalGolds, -1), c.after);
}

// The limit rows would pass the range by 40 and by 5 if added plainly. The name generator negates
// negative values, so keep stored and delta above INT_MIN, whose negation does not fit an int.
INSTANTIATE_TEST_SUITE_P(Deltas, WalletAdds,
                         ::testing::Values(WalletCase{0, 500, 500}, WalletCase{20000, -20000, 0},
                                           WalletCase{100, -150, -50},
                                           // A sum past the 32-bit range stops at its end.
                                           WalletCase{INT_MAX - 10, 50, INT_MAX}, WalletCase{INT_MIN + 5, -10, INT_MIN}),
                         [](const auto& p) { return signedName(p.param.stored) + "_plus_" + signedName(p.param.delta); });

// Two wallets load from one scene, and the instance must still be A, the first listed, after B has
// woken. Nothing is stored beforehand, so both totals read as 0.
TEST(Wallet, FreshStoreIsEmptyAndTheFirstWalletToWakeIsTheInstance) {
  LevelWorld lw;
  lw.loadText(R"({"objects": [{"name": "A", "components": [{"type": "playerPreferenceManagerScript"}]},
                              {"name": "B", "components": [{"type": "playerPreferenceManagerScript"}]}]})");
  auto* wallet = playerPreferenceManagerScript::instance.get();
  ASSERT_NE(wallet, nullptr);
  EXPECT_EQ(wallet->object().name(), "A");
  EXPECT_EQ(wallet->GetTotalGolds(), 0);
  EXPECT_EQ(wallet->GettotalHealth(), 0);
}

}  // namespace
}  // namespace ironshift::test
