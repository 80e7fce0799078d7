#pragma once
// The daily-reward calendar: seven days of prizes, one claim per calendar day on the local
// clock. The day moves on only after a claim (a missed day loses nothing), and after day 7 the
// cycle starts again at day 1. A clock set back before the last claim opens nothing until the
// date catches up, so a prize can never be claimed twice. Kept in the preference store under
// keys of its own.

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class PreferenceStore;
}

namespace daily_rewards {

// A calendar day as days since 1970-01-01.
using DayNumber = int;

DayNumber dayNumber(int year, int month, int day);
// "YYYY-MM-DD" and back; none for anything that is not a real date.
std::optional<DayNumber> parseDate(std::string_view text);
std::string formatDate(DayNumber day);
// Today on the device's local clock.
DayNumber todayOnLocalClock();

inline constexpr int kDays = 7;
inline constexpr std::string_view kClaimedKey = "DailyRewards.claimed";      // int: claims in this cycle, 0–6
inline constexpr std::string_view kLastClaimKey = "DailyRewards.lastClaim";  // string: date of the last

enum class State {
  Ready,         // today's prize can be claimed
  ClaimedToday,  // come back tomorrow
  ClockBehind,   // the clock reads a day before the last claim
};

struct Status {
  State state = State::Ready;
  int day = 1;                       // the prize claimed next, 1–7
  std::optional<DayNumber> lastClaim;  // none before the first claim
};

class Calendar {
 public:
  explicit Calendar(engine::PreferenceStore& prefs) : prefs_(prefs) {}

  Status check(DayNumber today) const;
  // Claims today's prize when it is ready: the day claimed (1–7), recorded before it is
  // returned; none otherwise.
  std::optional<int> claim(DayNumber today);
  // Claims in the current cycle already made (0–6): days 1 to this are shown as taken.
  int claimedInCycle() const;

 private:
  engine::PreferenceStore& prefs_;
};

}  // namespace daily_rewards
