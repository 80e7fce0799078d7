#pragma once
// The preference keys the game keeps between runs, and the few rules that read and write the
// level progress of a mode. Every read of the game defaults to 0.

#include <optional>
#include <string_view>

namespace engine {
class PreferenceStore;
}

namespace ironshift::keys {

// Choices the front end hands to the game scene.
inline constexpr std::string_view kMode = "mode";
inline constexpr std::string_view kCustom = "custom";
inline constexpr std::string_view kVehicleIndex = "VehicleIndex";

// Level progress per mode.
inline constexpr std::string_view kCurrentLevel = "CurrentLevel";
inline constexpr std::string_view kCurrentLevelMechrobot = "CurrentLevel_Mechrobot";
inline constexpr std::string_view kCurrentLevelCustomMode = "CurrentLevel_customMode";
inline constexpr std::string_view kUnlockedLevels = "UnlockedLevels";
inline constexpr std::string_view kUnlockedLevelsMechRobot = "UnlockedLevels_MechRobot";
inline constexpr std::string_view kUnlockedLevelsCustomMode = "UnlockedLevels_customMode";
inline constexpr std::string_view kLevelPoints = "LevelPoints";

// Power unlock markers (1 once reached).
inline constexpr std::string_view kCar = "car";
inline constexpr std::string_view kFireBallPunch = "p";
inline constexpr std::string_view kStomp = "p1";
inline constexpr std::string_view kJet = "jet";
inline constexpr std::string_view kLaser = "p2";
inline constexpr std::string_view kKick = "p3";

// The wallet.
inline constexpr std::string_view kTotalGolds = "totalGolds";
inline constexpr std::string_view kTotalHealth = "totalHealth";

// Single screens (most belong to the front end's screens).
inline constexpr std::string_view kUnlockScenes = "unlockScenes";
inline constexpr std::string_view kLevel = "Level";
inline constexpr std::string_view kUnlockLevel = "UnlockLevel";
inline constexpr std::string_view kNext = "Next";
inline constexpr std::string_view kSfxPlayerActive = "SFXPlayerActive";
inline constexpr std::string_view kMusicSensitivity = "MusicSensitivity";  // the one float key
inline constexpr std::string_view kTotalCash = "TotalCash";
inline constexpr std::string_view kIsFirstTime = "IsFirstTime";
inline constexpr std::string_view kUnlocked = "Unlocked";

}  // namespace ironshift::keys

namespace ironshift {

// Game modes as stored under "mode".
enum GameMode : int { kClassic = 0, kMechRobot = 1, kCustom = 2, kFreeMode = 3 };

// The last level index of a mode: the win screen offers no next level there.
inline constexpr int kLastLevelIndex = 49;

// The current-level key of a mode; none for free mode and unknown modes.
std::optional<std::string_view> currentLevelKey(int mode);
// The unlock-progress key of a mode; none for free mode and unknown modes.
std::optional<std::string_view> unlockedLevelsKey(int mode);

// After a win: raises the mode's unlock progress by one when the current level equals it
// (replaying an earlier level moves nothing). Returns whether it wrote.
bool recordUnlock(engine::PreferenceStore& prefs, int mode);
// Next level: adds 1 to the mode's current-level key; free mode writes nothing.
void advanceCurrentLevel(engine::PreferenceStore& prefs, int mode);

// Adds a signed amount to an integer key and writes the sum. The sum saturates at the ends of
// the 32-bit range instead of wrapping, so a huge grant never turns a balance negative.
int addToInt(engine::PreferenceStore& prefs, std::string_view key, int delta);

}  // namespace ironshift
