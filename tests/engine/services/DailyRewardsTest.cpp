/*
 * Drives a seven-day reward calendar through a clock the tests set themselves. The fixture fixes
 * the date and records each day number the claim event raises; claimOn moves the date and claims
 * in one step, so a test can compare what was returned with what was raised. The calendar's
 * progress lives in the settings store, which is why some tests reopen the store or write to it
 * directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/services/DailyRewards.h"
#include "engine/store/SettingsStore.h"
#include "tests/support/EngineFixture.h"

namespace hs::test {
namespace {

// Dereferences the parse result unchecked, so every literal passed here must be a date that parse
// accepts.
CalendarDate date(const char* text) { return *CalendarDate::parse(text); }

// A fresh calendar on an in-memory store, with the clock fixed to a date.
class DailyRewardsTest : public EngineFixture {
protected:
  void SetUp() override {
    EngineFixture::SetUp();
    DailyRewards::setToday(date("2026-05-01"));
    subscription_ = DailyRewards::onClaim.add([this](int day) { raised.push_back(day); });
  }
  void TearDown() override {
    // The listener captures this fixture, so it has to go before the fixture does; a later claim
    // would otherwise push into a dead vector.
    DailyRewards::onClaim.remove(subscription_);
    DailyRewards::useSystemClock();
    EngineFixture::TearDown();
  }
  // Claims on `text` and returns the day paid (0: nothing).
  int claimOn(const char* text) {
    DailyRewards::setToday(date(text));
    return DailyRewards::claim();
  }
  std::vector<int> raised;

private:
  int subscription_ = 0;
};

TEST_F(DailyRewardsTest, ConsecutiveDaysPayOneToSevenThenStartAgain) {
  const char* days[] = {"2026-05-01", "2026-05-02", "2026-05-03", "2026-05-04", "2026-05-05",
                        "2026-05-06", "2026-05-07", "2026-05-08", "2026-05-09"};
  std::vector<int> paid;
  for (const char* d : days) paid.push_back(claimOn(d));
  // The eighth claim pays day 1 rather than 8, and the ninth pays day 2.
  EXPECT_EQ(paid, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 1, 2}));
  EXPECT_EQ(raised, paid);  // the event carries each day number
}

TEST_F(DailyRewardsTest, SkippedDaysKeepTheStreakAcrossMonthAndYearEnds) {
  // SetUp only set the date to May and claimed nothing, so a January date is not a step backwards
  // here.
  EXPECT_EQ(claimOn("2026-01-30"), 1);
  EXPECT_EQ(claimOn("2026-02-03"), 2);  // four days missed
  EXPECT_EQ(claimOn("2026-12-31"), 3);  // most of a year missed
  EXPECT_EQ(claimOn("2027-01-01"), 4);  // the next calendar day, in a new year
  EXPECT_EQ(DailyRewards::nextDay(), 5);
}

TEST_F(DailyRewardsTest, OnlyOneClaimPerCalendarDay) {
  EXPECT_TRUE(DailyRewards::canClaim());
  EXPECT_EQ(DailyRewards::claim(), 1);
  EXPECT_FALSE(DailyRewards::canClaim());
  EXPECT_TRUE(DailyRewards::claimedToday());
  EXPECT_EQ(DailyRewards::claim(), 0);
  EXPECT_EQ(raised, std::vector<int>{1});
  EXPECT_EQ(claimOn("2026-05-02"), 2);
}

TEST_F(DailyRewardsTest, AClockSetBackwardsNeverPaysAgain) {
  EXPECT_EQ(claimOn("2026-05-10"), 1);
  // Earlier dates, claimed or not, pay nothing while the clock stands before the last claim.
  for (const char* d : {"2026-05-09", "2026-05-01", "2025-12-31", "2026-05-10"}) EXPECT_EQ(claimOn(d), 0) << d;
  EXPECT_FALSE(DailyRewards::canClaim());
  // The refused attempts left the streak alone: day 1 was the last one paid, so the first later
  // date pays day 2.
  EXPECT_EQ(claimOn("2026-05-11"), 2);
  EXPECT_EQ(DailyRewards::lastClaimDate(), date("2026-05-11"));
  EXPECT_EQ(raised, (std::vector<int>{1, 2}));
}

TEST_F(DailyRewardsTest, TheCalendarSurvivesARestartOfTheGame) {
  // The process id in the name keeps test runs going on at the same time out of each other's file.
  auto file = std::filesystem::temp_directory_path() / ("heavysite-daily-" + std::to_string(::getpid()) + ".db");
  std::filesystem::remove(file);
  SettingsStore::open(file.string());
  EXPECT_EQ(claimOn("2026-05-01"), 1);
  EXPECT_EQ(claimOn("2026-05-02"), 2);
  // Closing and reopening the same file stands for the restart, so day 2 and its date must come
  // back from disk.
  SettingsStore::close();
  SettingsStore::open(file.string());
  EXPECT_EQ(DailyRewards::lastClaimedDay(), 2);
  EXPECT_EQ(claimOn("2026-05-02"), 0);
  EXPECT_EQ(claimOn("2026-05-03"), 3);
  SettingsStore::close();
  std::filesystem::remove(file);
}

TEST_F(DailyRewardsTest, UnreadableStoredStateCountsAsAFreshCalendar) {
  SettingsStore::setString(DailyRewards::lastClaimKey, "yesterday");
  // 12 lies outside the days 1 to 7, and the claim below must pay 1 instead of counting on from
  // it.
  SettingsStore::setInt(DailyRewards::lastDayKey, 12);
  EXPECT_TRUE(DailyRewards::canClaim());
  EXPECT_EQ(DailyRewards::claim(), 1);
  EXPECT_TRUE(Log::contains("unreadable last claim date"));
}

TEST(CalendarDate, ParsesOnlyRealDatesInTheFixedFormat) {
  struct Case {
    const char* text;
    bool valid;
  };
  // 2000 is a leap year because 400 divides it, while 2100 is not. 1900-02-28 exists on the
  // calendar but is still refused, so parse has a lower limit on years. "+026-05-01" has the right
  // length and dashes, so only a check for digits turns it down.
  const Case cases[] = {{"2026-05-01", true},  {"2024-02-29", true},  {"2000-02-29", true},   {"1900-02-28", false},
                        {"2026-02-29", false}, {"2100-02-29", false}, {"2026-04-31", false},  {"2026-13-01", false},
                        {"2026-00-10", false}, {"2026-5-01", false},  {"2026-05-1", false},   {"20260501", false},
                        {"2026/05/01", false}, {"+026-05-01", false}, {"2026-05-01 ", false}, {"", false}};
  for (const Case& c : cases) {
    auto d = CalendarDate::parse(c.text);
    EXPECT_EQ(d.has_value(), c.valid) << c.text;
    if (d) {
      EXPECT_EQ(d->toString(), c.text);
    }
  }
  EXPECT_LT(*CalendarDate::parse("2026-01-31"), *CalendarDate::parse("2026-02-01"));
}

}  // namespace
}  // namespace hs::test
