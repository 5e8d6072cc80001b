// The calendar the period lists go by: leap years, the day before, and the week, month
// and year that hold a day.
#ifndef QUORVANE_HISTORY_CALENDAR_H_
#define QUORVANE_HISTORY_CALENDAR_H_

#include <cstdint>

#include "base/date.h"

namespace quorvane {

bool is_leap_year(int32_t year);
int32_t days_in_month(int32_t year, int32_t month);
// True for a day that the calendar has, in the years above.
bool is_valid_date(const Date& date);

// Days counted from 1970-01-01 (negative before it), and back.
int64_t day_number(const Date& date);
Date date_of_day(int64_t day);

Date day_before(const Date& date);
Date day_after(const Date& date);

enum class Weekday { monday, tuesday, wednesday, thursday, friday, saturday, sunday };
Weekday weekday(const Date& date);

// The kinds of period that the period lists cover.
enum class PeriodKind : uint8_t { week, month, year };
// The day a week begins on.
// In the order of FIRSTDAY's values in config.cfg's key table (kFirstDayValues).
enum class WeekStart : uint8_t { monday, sunday };

// A period's first and last day.
struct Period {
  Date first;
  Date last;

  friend constexpr bool operator==(const Period&, const Period&) = default;
};

// The week, month or year that holds the date.
Period period_of(const Date& date, PeriodKind kind, WeekStart week_start);

// True when both dates lie in the same period of the kind.
bool same_period(const Date& a, const Date& b, PeriodKind kind, WeekStart week_start);

// True when the period is one that period_of gives for its kind, with either start of
// the week.
bool is_whole_period(const Period& period, PeriodKind kind);

}  // namespace quorvane

#endif  // QUORVANE_HISTORY_CALENDAR_H_
