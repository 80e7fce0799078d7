// The daily-reward calendar on a real preference store: one claim per calendar day, the day
// moving on only after a claim, the cycle of seven, a clock set back, a restart in between,
// and damaged stored values.
#include <ostream>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "daily_rewards/calendar.h"
#include "store/preference_store.h"
#include "store_test_support.h"

namespace daily_rewards {
namespace {

struct DateCase {
  const char* name;
  const char* text;
  bool valid;
};

void PrintTo(const DateCase& c, std::ostream* os) { *os << c.name << " \"" << c.text << "\"" << (c.valid ? " valid" : " invalid"); }

class DateParsing : public testing::TestWithParam<DateCase> {};

TEST_P(DateParsing, AcceptsOnlyRealDates) {
  const auto parsed = parseDate(GetParam().text);
  ASSERT_EQ(parsed.has_value(), GetParam().valid);
  if (parsed) {
    EXPECT_EQ(formatDate(*parsed), GetParam().text);
  }
}

INSTANTIATE_TEST_SUITE_P(Calendar, DateParsing,
                         testing::Values(DateCase{"Ordinary", "2026-12-24", true},
                                         DateCase{"LeapDay", "2024-02-29", true},
                                         DateCase{"NoLeapDay", "2026-02-29", false},
                                         DateCase{"MonthThirteen", "2026-13-01", false},
                                         DateCase{"DayZero", "2026-01-00", false},
                                         DateCase{"Short", "2026-1-01", false},
                                         DateCase{"Words", "yesterday!", false},
                                         DateCase{"Empty", "", false}),
                         [](const testing::TestParamInfo<DateCase>& c) { return std::string(c.param.name); });

TEST(CalendarDays, NumbersRunOnAcrossMonthsAndYears) {
  EXPECT_EQ(dayNumber(1970, 1, 1), 0);
  EXPECT_EQ(dayNumber(2027, 1, 1) - dayNumber(2026, 12, 31), 1);
  EXPECT_EQ(dayNumber(2024, 3, 1) - dayNumber(2024, 2, 28), 2);
}

struct CalendarOnStore : testing::Test {
  engine::test::TempDir dir;
  std::unique_ptr<engine::PreferenceStore> prefs = engine::PreferenceStore::open(dir.path());
  const DayNumber today = dayNumber(2026, 12, 24);

  Calendar calendar() { return Calendar(*prefs); }
};

TEST_F(CalendarOnStore, OneClaimPerDayAndTheDayMovesOnOnlyAfterAClaim) {
  EXPECT_EQ(calendar().check(today).state, State::Ready);
  EXPECT_EQ(calendar().check(today).day, 1);
  EXPECT_EQ(calendar().claim(today), 1);
  EXPECT_EQ(calendar().check(today).state, State::ClaimedToday);
  EXPECT_EQ(calendar().claim(today), std::nullopt) << "a second claim on the same day";
  EXPECT_EQ(calendar().check(today + 1).day, 2);
  // Three days away lose nothing: day 2 waits.
  EXPECT_EQ(calendar().claim(today + 4), 2);
  EXPECT_EQ(calendar().check(today + 5).day, 3);
}

TEST_F(CalendarOnStore, AfterDaySevenTheCycleStartsAgain) {
  for (int d = 1; d <= kDays; ++d) ASSERT_EQ(calendar().claim(today + d), d);
  EXPECT_EQ(calendar().claimedInCycle(), 0);
  EXPECT_EQ(calendar().check(today + kDays).state, State::ClaimedToday);
  EXPECT_EQ(calendar().claim(today + kDays + 1), 1);
}

TEST_F(CalendarOnStore, AClockSetBackOpensNothingUntilTheDateCatchesUp) {
  ASSERT_EQ(calendar().claim(today), 1);
  const Status behind = calendar().check(today - 3);
  EXPECT_EQ(behind.state, State::ClockBehind);
  ASSERT_TRUE(behind.lastClaim);
  EXPECT_EQ(*behind.lastClaim, today);
  EXPECT_EQ(calendar().claim(today - 3), std::nullopt);
  EXPECT_EQ(calendar().claim(today), std::nullopt);
  EXPECT_EQ(calendar().claim(today + 1), 2);
}

TEST_F(CalendarOnStore, ClaimsSurviveARestart) {
  ASSERT_EQ(calendar().claim(today), 1);
  prefs.reset();
  prefs = engine::PreferenceStore::open(dir.path());
  EXPECT_EQ(calendar().claim(today), std::nullopt);
  EXPECT_EQ(calendar().claim(today + 1), 2);
}

TEST_F(CalendarOnStore, DamagedValuesNeverOpenASecondClaimToday) {
  prefs->setString(kLastClaimKey, "not a date");
  EXPECT_EQ(calendar().claim(today), std::nullopt);
  prefs->setString(kLastClaimKey, formatDate(today - 1));
  prefs->setInt(kClaimedKey, 42);
  EXPECT_EQ(calendar().check(today).day, 1) << "an impossible day count starts the cycle again";
  EXPECT_EQ(calendar().claim(today), 1);
}

}  // namespace
}  // namespace daily_rewards
