// The calendar the period lists go by.
#include "history/calendar.h"

namespace quorvane {

// Dates are turned into a running day count and back, and the week, month or year that holds a day
// is worked out from them. day_number and date_of_day undo each other; weekday, the neighbouring
// days and week periods go through them, so crossing a month or year end needs no special case.
// Month and year periods are built straight from the date's fields. The conversions don't check
// their dates, while is_valid_date does.
bool is_leap_year(int32_t year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// A month outside 1 to 12 gives 0, which also keeps the table index in range.
int32_t days_in_month(int32_t year, int32_t month) {
  static constexpr int32_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && is_leap_year(year) ? 29 : kDays[month - 1];
}

bool is_valid_date(const Date& date) {
  return date.year >= kFirstYear && date.year <= kLastYear && date.month >= 1 &&
         date.month <= 12 && date.day >= 1 &&
         date.day <= days_in_month(date.year, date.month);
}

// The civil-calendar day count: years begin on March 1st, so that the leap day is the
// last day of its year.
int64_t day_number(const Date& date) {
  const int64_t year = date.month <= 2 ? int64_t{date.year} - 1 : date.year;
  // Division truncates toward zero, so a negative year is first moved down by 399: year -1 then
  // falls in era -1, not 0.
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t year_of_era = year - era * 400;
  const int64_t month_from_march = (date.month + 9) % 12;
  const int64_t day_of_year = (153 * month_from_march + 2) / 5 + date.day - 1;
  const int64_t day_of_era =
      year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  // For 1970-01-01 the era is 4 and the day of the era 135080, so 584388 + 135080 - 719468 = 0.
  return era * 146097 + day_of_era - 719468;
}

Date date_of_day(int64_t day) {
  day += 719468;
  const int64_t era = (day >= 0 ? day : day - 146096) / 146097;
  const int64_t day_of_era = day - era * 146097;
  // The corrections take out the leap days: an era's last day, 146096, gives (146096 - 100 + 4 -
  // 1) / 365 = 399, where 400 would be the next era.
  const int64_t year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const int64_t day_of_year =
      day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const int64_t month_from_march = (5 * day_of_year + 2) / 153;
  const int64_t month =
      month_from_march < 10 ? month_from_march + 3 : month_from_march - 9;
  const int64_t year = year_of_era + era * 400 + (month <= 2 ? 1 : 0);
  return {static_cast<int32_t>(year), static_cast<int32_t>(month),
          static_cast<int32_t>(day_of_year - (153 * month_from_march + 2) / 5 + 1)};
}

Date day_before(const Date& date) {
  return date_of_day(day_number(date) - 1);
}

Date day_after(const Date& date) {
  return date_of_day(day_number(date) + 1);
}

// The second % 7 is for days before 1970, whose remainder can be negative: day -4 gives -1, then
// 6, a Sunday.
Weekday weekday(const Date& date) {
  // 1970-01-01 was a Thursday.
  const int64_t from_monday = ((day_number(date) + 3) % 7 + 7) % 7;
  return static_cast<Weekday>(from_monday);
}

Period period_of(const Date& date, PeriodKind kind, WeekStart week_start) {
  switch (kind) {
    case PeriodKind::week: {
      int64_t into_week = static_cast<int64_t>(weekday(date));
      // Sunday's 6 becomes 0 and Monday's 0 becomes 1.
      if (week_start == WeekStart::sunday) into_week = (into_week + 1) % 7;
      const int64_t first = day_number(date) - into_week;
      return {date_of_day(first), date_of_day(first + 6)};
    }
    case PeriodKind::month:
      return {{date.year, date.month, 1},
              {date.year, date.month, days_in_month(date.year, date.month)}};
    case PeriodKind::year:
      break;
  }
  return {{date.year, 1, 1}, {date.year, 12, 31}};
}

bool same_period(const Date& a, const Date& b, PeriodKind kind, WeekStart week_start) {
  return period_of(a, kind, week_start) == period_of(b, kind, week_start);
}

bool is_whole_period(const Period& period, PeriodKind kind) {
  if (!is_valid_date(period.first) || !is_valid_date(period.last)) return false;
  if (kind != PeriodKind::week)
    return period_of(period.first, kind, WeekStart::monday) == period;
  return period_of(period.first, kind, WeekStart::monday) == period ||
         period_of(period.first, kind, WeekStart::sunday) == period;
}

}  // namespace quorvane
