#pragma once
#include <compare>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace hs {

// A day of the local calendar.
struct CalendarDate {
  int year = 1970, month = 1, day = 1;

  auto operator<=>(const CalendarDate&) const = default;
  // "YYYY-MM-DD".
  std::string toString() const;
  // Only a real date written as "YYYY-MM-DD" (years 1970 to 9999).
  static std::optional<CalendarDate> parse(std::string_view text);
  // Today on this machine's local calendar.
  static CalendarDate localToday();
};

// The seven-day daily reward calendar. One claim per local calendar day; each
// claim pays the next day of the cycle (1 to 7, then 1 again). A day without a
// claim does not reset the cycle. Claims only move forward in time: once a day
// was claimed, no date up to and including it can be claimed again, so
// turning the clock back never pays twice. State lives in the settings store
// under "DailyRewards.lastDay" (int 1..7) and "DailyRewards.lastClaim"
// (string "YYYY-MM-DD").
class DailyRewards {
public:
  static constexpr int daysInCycle = 7;
  static inline const std::string lastDayKey = "DailyRewards.lastDay";
  static inline const std::string lastClaimKey = "DailyRewards.lastClaim";

  // Raised with the day just claimed (1..7).
  static inline Event<int> onClaim;

  // The date the calendar reads: the local date, unless one was set.
  static CalendarDate today();
  static void setToday(const CalendarDate& date);
  static void useSystemClock();
  static bool clockIsSet();

  static bool canClaim();
  // The day the next claim pays (1..7).
  static int nextDay();
  // The day paid by the last claim, 0 before the first.
  static int lastClaimedDay();
  static std::optional<CalendarDate> lastClaimDate();
  static bool claimedToday();
  // Claims today's reward: the day paid, or 0 when nothing can be claimed.
  static int claim();
};

}  // namespace hs
