/*
 * Maps a game mode to its preference keys and updates progress through them. A mode without keys
 * yields nullopt, which makes the callers leave the store untouched.
 */
#include "progress/progress_keys.h"

#include <cstdint>
#include <limits>

#include "store/preference_store.h"

namespace ironshift {

std::optional<std::string_view> currentLevelKey(int mode) {
  switch (mode) {
    case kClassic: return keys::kCurrentLevel;
    case kMechRobot: return keys::kCurrentLevelMechrobot;
    case kCustom: return keys::kCurrentLevelCustomMode;
    default: return std::nullopt;
  }
}

std::optional<std::string_view> unlockedLevelsKey(int mode) {
  switch (mode) {
    case kClassic: return keys::kUnlockedLevels;
    case kMechRobot: return keys::kUnlockedLevelsMechRobot;
    case kCustom: return keys::kUnlockedLevelsCustomMode;
    default: return std::nullopt;
  }
}

bool recordUnlock(engine::PreferenceStore& prefs, int mode) {
  auto current = currentLevelKey(mode);
  auto unlocked = unlockedLevelsKey(mode);
  if (!current || !unlocked) return false;
  const int cur = prefs.getInt(*current, 0);
  const int unl = prefs.getInt(*unlocked, 0);
  // With both at 3, the unlock rises to 4; current 1 against unlocked 3 is a replay. Call this
  // before advanceCurrentLevel, since advancing first gives 4 against 3 and the win goes
  // unrecorded.
  if (cur != unl) return false;
  prefs.setInt(*unlocked, unl + 1);
  return true;
}

void advanceCurrentLevel(engine::PreferenceStore& prefs, int mode) {
  if (auto key = currentLevelKey(mode)) addToInt(prefs, *key, 1);
}

int addToInt(engine::PreferenceStore& prefs, std::string_view key, int delta) {
  // Widened before adding because int overflow is undefined; 2147483647 + 1 ends up clamped to
  // 2147483647.
  const std::int64_t sum = std::int64_t{prefs.getInt(key, 0)} + delta;
  const std::int64_t lo = std::numeric_limits<int>::min();
  const std::int64_t hi = std::numeric_limits<int>::max();
  const int value = static_cast<int>(sum < lo ? lo : (sum > hi ? hi : sum));
  prefs.setInt(key, value);
  return value;
}

}  // namespace ironshift
