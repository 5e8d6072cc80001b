// The calendar of the period lists: leap years, the day before, and the week, month and
// year that hold a day, with either first day of the week.
#include "history/calendar.h"

#include "gtest/gtest.h"
#include "testing/print_date.h"

namespace quorvane {

namespace {

// Tables of dates with known answers check leap years, neighbouring days, weekdays and periods,
// and one long walk checks the day count against the month lengths over the whole range of years.
// Each table is a loop over cases whose message names the failing one. The period tests run both
// week starts over the same dates, since the answer differs mostly around Sundays and the turn of
// a year.
TEST(Calendar, LeapYearsAndTheirDays) {
  struct Case {
    int32_t year;
    bool leap;
  };
  // 1900 and 2100 divide by 100 but not by 400, so they are common years; 2000 and 2400 divide by
  // 400 and are leap years.
  for (const Case& c : {Case{1900, false},
                        {2000, true},
                        {2024, true},
                        {2027, false},
                        {2028, true},
                        {2100, false},
                        {2400, true}}) {
    EXPECT_EQ(is_leap_year(c.year), c.leap) << c.year;
    EXPECT_EQ(days_in_month(c.year, 2), c.leap ? 29 : 28) << c.year;
    EXPECT_EQ(is_valid_date({c.year, 2, 29}), c.leap) << c.year;
  }
}

// Each pair is checked in both directions, so day_after is tested by the same table. The cases
// cross the end of February in common and leap years, including 2000 and 2100, a year's end and a
// 30-day month's end.
TEST(Calendar, TheDayBefore) {
  struct Case {
    Date date, before;
  };
  for (const Case& c : {Case{{2027, 3, 1}, {2027, 2, 28}},
                        {{2028, 3, 1}, {2028, 2, 29}},
                        {{2027, 1, 1}, {2026, 12, 31}},
                        {{2027, 5, 1}, {2027, 4, 30}},
                        {{2027, 5, 17}, {2027, 5, 16}},
                        {{2000, 3, 1}, {2000, 2, 29}},
                        {{2100, 3, 1}, {2100, 2, 28}}}) {
    EXPECT_EQ(day_before(c.date), c.before) << c.date;
    EXPECT_EQ(day_after(c.before), c.date) << c.date;
  }
}

// Every day of every year that a date may have follows the one before it by the
// month lengths, and its day number by one.
TEST(Calendar, EveryDayFollowsTheOneBefore) {
  Date day{kFirstYear, 1, 1};
  int64_t number = day_number(day);
  // The walk ends when the day after the last valid one moves into the next year, and that day
  // itself is not checked.
  while (day.year <= kLastYear) {
    // ASSERT stops at the first wrong day; EXPECT would report a failure for each of the days
    // after it, and there are about three million.
    ASSERT_TRUE(is_valid_date(day)) << day;
    ASSERT_EQ(day_number(day), number) << day;
    ASSERT_EQ(date_of_day(number), day) << day;
    Date next = day;
    // The next day is stepped by hand from the month lengths and not by day_after, so that an
    // error in day_number and date_of_day that cancels out between them still shows.
    if (++next.day > days_in_month(next.year, next.month)) {
      next.day = 1;
      if (++next.month > 12) {
        next.month = 1;
        ++next.year;
      }
    }
    day = next;
    ++number;
  }
}

// The first and last days that both platforms' clocks can name, and those just outside.
TEST(Calendar, TheYearsADateMayHave) {
  const struct {
    Date date;
    bool valid;
  } cases[] = {{{1600, 12, 31}, false}, {{1601, 1, 1}, true},  {{9999, 12, 31}, true},
               {{10000, 1, 1}, false},  {{2027, 0, 1}, false}, {{2027, 13, 1}, false},
               {{2027, 4, 31}, false},  {{2027, 4, 0}, false}};
  for (const auto& c : cases) EXPECT_EQ(is_valid_date(c.date), c.valid) << c.date;
}

// 1601-01-01 has a negative day number, so it checks that the remainder is brought back into 0 to
// 6.
TEST(Calendar, Weekdays) {
  EXPECT_EQ(weekday({1970, 1, 1}), Weekday::thursday);
  EXPECT_EQ(weekday({2027, 3, 1}), Weekday::monday);
  EXPECT_EQ(weekday({2027, 1, 3}), Weekday::sunday);
  EXPECT_EQ(weekday({2028, 2, 29}), Weekday::tuesday);
  EXPECT_EQ(weekday({1601, 1, 1}), Weekday::monday);
}

// 2027-02-28 is a Sunday and 2027-03-01 a Monday, so the pair falls in one week or in two
// depending on the week's start. The weeks around New Year show that a week's first and last days
// may lie in different years.
TEST(Calendar, ThePeriodThatHoldsADay) {
  constexpr auto week = PeriodKind::week, month = PeriodKind::month,
                 year = PeriodKind::year;
  constexpr auto monday = WeekStart::monday, sunday = WeekStart::sunday;
  struct Case {
    const char* what;
    Date date;
    PeriodKind kind;
    WeekStart start;
    Period period;
  };
  const Case cases[] = {
      {"a Monday begins its week",
       {2027, 3, 1},
       week,
       monday,
       {{2027, 3, 1}, {2027, 3, 7}}},
      {"a Monday, weeks from Sunday",
       {2027, 3, 1},
       week,
       sunday,
       {{2027, 2, 28}, {2027, 3, 6}}},
      {"a Sunday ends its week",
       {2027, 2, 28},
       week,
       monday,
       {{2027, 2, 22}, {2027, 2, 28}}},
      {"a Sunday begins its week",
       {2027, 2, 28},
       week,
       sunday,
       {{2027, 2, 28}, {2027, 3, 6}}},
      {"a Saturday, weeks from Sunday",
       {2025, 1, 4},
       week,
       sunday,
       {{2024, 12, 29}, {2025, 1, 4}}},
      {"New Year's Eve in a week into the next year",
       {2026, 12, 31},
       week,
       monday,
       {{2026, 12, 28}, {2027, 1, 3}}},
      {"New Year's Day in a week from the last year",
       {2027, 1, 1},
       week,
       sunday,
       {{2026, 12, 27}, {2027, 1, 2}}},
      {"a leap day's week", {2028, 2, 29}, week, monday, {{2028, 2, 28}, {2028, 3, 5}}},
      {"a leap day's month", {2028, 2, 29}, month, monday, {{2028, 2, 1}, {2028, 2, 29}}},
      {"February of a common year",
       {2027, 2, 14},
       month,
       sunday,
       {{2027, 2, 1}, {2027, 2, 28}}},
      {"a month's last day", {2027, 4, 30}, month, monday, {{2027, 4, 1}, {2027, 4, 30}}},
      {"December", {2027, 12, 31}, month, monday, {{2027, 12, 1}, {2027, 12, 31}}},
      {"a year's last day", {2027, 12, 31}, year, monday, {{2027, 1, 1}, {2027, 12, 31}}},
      {"a year's first day", {2028, 1, 1}, year, sunday, {{2028, 1, 1}, {2028, 12, 31}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(period_of(c.date, c.kind, c.start), c.period) << c.what;
    // is_whole_period is not told the week's start, so it has to accept the weeks of both kinds.
    EXPECT_TRUE(is_whole_period(c.period, c.kind)) << c.what;
  }
}

// 2026-12-31 and 2027-01-03 share a Monday week but not a year, so a longer kind of period does
// not always hold a shorter one. The last case has the same month number in two years, which must
// not count as the same month.
TEST(Calendar, SamePeriod) {
  constexpr auto week = PeriodKind::week, month = PeriodKind::month,
                 year = PeriodKind::year;
  constexpr auto monday = WeekStart::monday, sunday = WeekStart::sunday;
  struct Case {
    Date a, b;
    PeriodKind kind;
    WeekStart start;
    bool same;
  };
  const Case cases[] = {
      {{2027, 2, 28}, {2027, 3, 1}, week, monday, false},
      {{2027, 2, 28}, {2027, 3, 1}, week, sunday, true},
      {{2027, 3, 6}, {2027, 3, 7}, week, sunday, false},
      {{2026, 12, 31}, {2027, 1, 3}, week, monday, true},
      {{2026, 12, 31}, {2027, 1, 3}, year, monday, false},
      {{2027, 1, 31}, {2027, 2, 1}, month, monday, false},
      {{2028, 2, 1}, {2028, 2, 29}, month, monday, true},
      {{2027, 1, 1}, {2027, 12, 31}, year, sunday, true},
      {{2027, 3, 1}, {2028, 3, 1}, month, monday, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(same_period(c.a, c.b, c.kind, c.start), c.same) << c.a << " " << c.b;
}

TEST(Calendar, WholePeriods) {
  EXPECT_TRUE(is_whole_period({{2027, 2, 28}, {2027, 3, 6}}, PeriodKind::week));
  // Seven days, but from a Tuesday, which begins a week under neither start.
  EXPECT_FALSE(is_whole_period({{2027, 3, 2}, {2027, 3, 8}}, PeriodKind::week));
  // Begins on a Monday but runs to eight days.
  EXPECT_FALSE(is_whole_period({{2027, 3, 1}, {2027, 3, 8}}, PeriodKind::week));
  // 2027 has no February 29th, so this fails on the date before any period is compared.
  EXPECT_FALSE(is_whole_period({{2027, 2, 1}, {2027, 2, 29}}, PeriodKind::month));
  EXPECT_FALSE(is_whole_period({{2027, 1, 1}, {2027, 12, 30}}, PeriodKind::year));
  // A whole month is still not a whole year: the kind asked for decides.
  EXPECT_FALSE(is_whole_period({{2027, 1, 1}, {2027, 1, 31}}, PeriodKind::year));
}

}  // namespace
}  // namespace quorvane
