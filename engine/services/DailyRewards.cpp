/*
 * Keeps a seven-step reward cycle as two stored settings, the last day paid and the date of that
 * claim, and derives every answer from them on each call. Whether a claim is open depends on the
 * date alone, and which day it pays depends on the day number alone. The current date comes from
 * the system clock unless one has been set, and claiming writes both settings before it raises the
 * event.
 */
#include "engine/services/DailyRewards.h"

#include <cstdio>
#include <ctime>

#include "engine/platform/Log.h"
#include "engine/store/SettingsStore.h"

namespace hs {
namespace {

std::optional<CalendarDate> setDate;

bool leapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must be 1 to 12, since it indexes the table unchecked; parse() tests it first.
int daysInMonth(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && leapYear(y) ? 29 : days[m - 1];
}

bool digits(std::string_view s) {
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Expects only digits, which the caller has checked; an empty view gives 0.
int number(std::string_view s) {
  int n = 0;
  for (char c : s) n = n * 10 + (c - '0');
  return n;
}

}  // namespace

std::string CalendarDate::toString() const {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", year, month, day);
  return buffer;
}

std::optional<CalendarDate> CalendarDate::parse(std::string_view t) {
  if (t.size() != 10 || t[4] != '-' || t[7] != '-') return std::nullopt;
  std::string_view y = t.substr(0, 4), m = t.substr(5, 2), d = t.substr(8, 2);
  if (!digits(y) || !digits(m) || !digits(d)) return std::nullopt;
  CalendarDate date{number(y), number(m), number(d)};
  if (date.year < 1970 || date.month < 1 || date.month > 12) return std::nullopt;
  if (date.day < 1 || date.day > daysInMonth(date.year, date.month)) return std::nullopt;
  return date;
}

CalendarDate CalendarDate::localToday() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

CalendarDate DailyRewards::today() { return setDate ? *setDate : CalendarDate::localToday(); }
void DailyRewards::setToday(const CalendarDate& date) { setDate = date; }
void DailyRewards::useSystemClock() { setDate.reset(); }
bool DailyRewards::clockIsSet() { return setDate.has_value(); }

std::optional<CalendarDate> DailyRewards::lastClaimDate() {
  if (!SettingsStore::hasKey(lastClaimKey)) return std::nullopt;
  auto date = CalendarDate::parse(SettingsStore::getString(lastClaimKey));
  if (!date) Log::error("Daily rewards: unreadable last claim date, treated as never claimed");
  return date;
}

int DailyRewards::lastClaimedDay() {
  int day = SettingsStore::getInt(lastDayKey, 0);
  return day >= 1 && day <= daysInCycle ? day : 0;
}

// The modulo wraps the cycle and also covers a first claim: 0 gives 1, 3 gives 4 and 7 gives 1.
int DailyRewards::nextDay() { return lastClaimedDay() % daysInCycle + 1; }

bool DailyRewards::canClaim() {
  auto last = lastClaimDate();
  // Strictly later, so a stored date that is today or lies ahead of the clock blocks the claim.
  return !last || today() > *last;
}

bool DailyRewards::claimedToday() {
  auto last = lastClaimDate();
  return last && *last == today();
}

int DailyRewards::claim() {
  if (!canClaim()) return 0;
  // Must be read before lastDayKey is written, because nextDay() is computed from that setting and
  // would otherwise already be one further on.
  int day = nextDay();
  SettingsStore::setInt(lastDayKey, day);
  SettingsStore::setString(lastClaimKey, today().toString());
  onClaim.raise(day);
  return day;
}

}  // namespace hs
