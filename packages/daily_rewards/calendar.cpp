/*
 * Keeps the reward cycle in two preferences, a claim count and the date of the last claim, and
 * decides from them whether a prize is due. Dates become plain day numbers, so comparing two days
 * is an integer comparison. Calendar caches nothing: check reads the store afresh on each call,
 * and claim goes through check before it writes.
 */
#include "daily_rewards/calendar.h"

#include <charconv>
#include <ctime>

#include <fmt/format.h>

#include "log/log.h"
#include "store/preference_store.h"

namespace daily_rewards {

// Days from civil dates and back (the proleptic Gregorian calendar).
DayNumber dayNumber(int year, int month, int day) {
  // Years are counted from March, which puts the leap day last: 1 January 1970 is taken as day 306
  // of year 1969.
  year -= month <= 2;
  // Rounds down for negative years too, so yoe stays within 0 to 399: year -1 gives era -1 and yoe
  // 399.
  const int era = (year >= 0 ? year : year - 399) / 400;
  const int yoe = year - era * 400;
  const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era is 400 years, or 146097 days. For 1 January 1970, 4 * 146097 + 135080 - 719468 is 0.
  return era * 146097 + doe - 719468;
}

namespace {
struct Civil {
  int year, month, day;
};

Civil civilFrom(DayNumber z) {
  z += 719468;
  const int era = (z >= 0 ? z : z - 146096) / 146097;
  const int doe = z - era * 146097;
  const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int mp = (5 * doy + 2) / 153;
  const int d = doy - (153 * mp + 2) / 5 + 1;
  const int m = mp < 10 ? mp + 3 : mp - 9;
  return {yoe + era * 400 + (m <= 2), m, d};
}

// Succeeds only if the whole text is a number, so a trailing letter as in "1x" fails.
bool number(std::string_view text, int& out) {
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && p == text.data() + text.size();
}
}  // namespace

std::optional<DayNumber> parseDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  int y = 0, m = 0, d = 0;
  if (!number(text.substr(0, 4), y) || !number(text.substr(5, 2), m) || !number(text.substr(8, 2), d))
    return std::nullopt;
  if (m < 1 || m > 12 || d < 1 || d > 31) return std::nullopt;
  const DayNumber n = dayNumber(y, m, d);
  // 31 February comes back as 3 March: not a real date.
  const Civil back = civilFrom(n);
  if (back.month != m || back.day != d) return std::nullopt;
  return n;
}

std::string formatDate(DayNumber day) {
  const Civil c = civilFrom(day);
  return fmt::format("{:04}-{:02}-{:02}", c.year, c.month, c.day);
}

DayNumber todayOnLocalClock() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The tm fields count years from 1900 and months from 0.
  return dayNumber(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

int Calendar::claimedInCycle() const {
  const int claimed = prefs_.getInt(kClaimedKey, 0);
  if (claimed >= 0 && claimed < kDays) return claimed;
  engine::log::error("daily rewards: preference {} holds {}, not 0 to {}; the cycle starts again", kClaimedKey,
                     claimed, kDays - 1);
  return 0;
}

Status Calendar::check(DayNumber today) const {
  Status s;
  // A count of 0 to 6 gives prize day 1 to 7.
  s.day = claimedInCycle() + 1;
  const std::string stored = prefs_.getString(kLastClaimKey, "");
  if (!stored.empty()) {
    s.lastClaim = parseDate(stored);
    // A damaged value must not open a second claim today: treated as claimed today.
    if (!s.lastClaim) {
      engine::log::error("daily rewards: preference {} holds \"{}\", not a date; treated as claimed today",
                         kLastClaimKey, stored);
      s.lastClaim = today;
    }
  }
  if (!s.lastClaim || today > *s.lastClaim)
    s.state = State::Ready;
  else if (today == *s.lastClaim)
    s.state = State::ClaimedToday;
  else
    s.state = State::ClockBehind;
  return s;
}

std::optional<int> Calendar::claim(DayNumber today) {
  const Status s = check(today);
  if (s.state != State::Ready) return std::nullopt;
  // The date first: should the run end between the two writes, today stays claimed and the
  // prize is offered again tomorrow, never twice today.
  prefs_.setString(kLastClaimKey, formatDate(today));
  // Claiming day 3 stores 3; claiming day 7 stores 0, which starts the next cycle at day 1.
  prefs_.setInt(kClaimedKey, s.day % kDays);
  return s.day;
}

}  // namespace daily_rewards
