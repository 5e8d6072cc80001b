// A run's period lists from the history to the next: the first run, a run within the
// periods, a roll-over with its LAST standings, the clock behind a period (a warning,
// the kept baselines, nothing kept), and a kind that no line shows kept as it is.
#include "history/period_run.h"

#include <algorithm>

#include "gtest/gtest.h"
#include "history/history_file.h"
#include "history/messages.h"
#include "testing/calls_text.h"
#include "testing/print_date.h"

namespace quorvane {
namespace {

BoardRecords callers(int32_t ann_calls, int32_t bob_calls) {
  BoardRecords board;
  board.add(0, "Ann", {0, 0, 0, 0, ann_calls, 0}, true);
  board.add(1, "Bob", {0, 0, 0, 0, bob_calls, 0}, true);
  return board;
}

// The history a run keeps, through history.dat's bytes as the next run reads it.
std::optional<History> through_file(const PeriodRun& run) {
  if (!run.next) return std::nullopt;
  return read_history(history_bytes(*run.next)).history;
}

const std::vector<PeriodKind> kWeekAndMonth = {PeriodKind::week, PeriodKind::month};

TEST(PeriodRun, FromTheFirstRunThroughARollOver) {
  // Wednesday 2027-03-03: the first run; its lists are vacant, no period has ended.
  PeriodRun run = run_periods(std::nullopt, callers(10, 5), kWeekAndMonth,
                              WeekStart::monday, {2027, 3, 3}, "");
  ASSERT_EQ(run.kinds.size(), 2u);
  EXPECT_EQ(calls_text(run.kinds[0].running), "");
  EXPECT_EQ(run.kinds[0].begin, (Date{2027, 3, 3}));
  EXPECT_EQ(run.kinds[0].end, (Date{2027, 3, 3}));
  EXPECT_FALSE(run.kinds[0].last);
  EXPECT_EQ(run.warnings, std::vector<std::string>{});
  // Saturday: the week and the month so far.
  run = run_periods(through_file(run), callers(13, 5), kWeekAndMonth, WeekStart::monday,
                    {2027, 3, 6}, "");
  EXPECT_EQ(calls_text(run.of(PeriodKind::week)->running), "Ann:3");
  EXPECT_EQ(run.of(PeriodKind::week)->begin, (Date{2027, 3, 3}));
  EXPECT_EQ(run.of(PeriodKind::week)->end, (Date{2027, 3, 6}));
  // Monday: the week rolls over, the month goes on.
  run = run_periods(through_file(run), callers(14, 7), kWeekAndMonth, WeekStart::monday,
                    {2027, 3, 8}, "");
  const PeriodShown& week = *run.of(PeriodKind::week);
  EXPECT_EQ(calls_text(week.running), "");
  EXPECT_EQ(week.begin, (Date{2027, 3, 8}));
  ASSERT_TRUE(week.last);
  EXPECT_EQ(calls_text(*week.last), "Ann:4 Bob:2");
  EXPECT_EQ(week.last->totals.users, 2);
  EXPECT_EQ(week.last_begin, (Date{2027, 3, 3}));
  EXPECT_EQ(week.last_end, (Date{2027, 3, 7}));
  EXPECT_EQ(calls_text(run.of(PeriodKind::month)->running), "Ann:4 Bob:2");
  EXPECT_FALSE(run.of(PeriodKind::month)->last);
  // Tuesday: the last week stays on show.
  run = run_periods(through_file(run), callers(20, 7), kWeekAndMonth, WeekStart::monday,
                    {2027, 3, 9}, "");
  EXPECT_EQ(calls_text(run.of(PeriodKind::week)->running), "Ann:6");
  EXPECT_EQ(calls_text(*run.of(PeriodKind::week)->last), "Ann:4 Bob:2");
}

TEST(PeriodRun, AClockBehindWarnsFillsFromTheKeptBaselinesAndKeepsNothing) {
  PeriodRun run = run_periods(std::nullopt, callers(10, 5), kWeekAndMonth,
                              WeekStart::monday, {2027, 3, 3}, "");
  const std::optional<History> kept = through_file(run);
  // The clock back in February: both kinds' periods lie ahead.
  run = run_periods(kept, callers(12, 5), kWeekAndMonth, WeekStart::monday, {2027, 2, 27},
                    "");
  EXPECT_EQ(run.warnings,
            (std::vector<std::string>{
                clock_behind_history_warning({2027, 2, 27}, kept->periods[0]),
                clock_behind_history_warning({2027, 2, 27}, kept->periods[1])}));
  EXPECT_EQ(calls_text(run.of(PeriodKind::week)->running), "Ann:2");
  // The days covered are the history's own, never a range that ends before it begins.
  EXPECT_EQ(run.of(PeriodKind::week)->begin, (Date{2027, 3, 3}));
  EXPECT_EQ(run.of(PeriodKind::week)->end, (Date{2027, 3, 3}));
  EXPECT_FALSE(run.next);
  // With the clock right again, the run goes on from the history as it was.
  run = run_periods(kept, callers(12, 6), kWeekAndMonth, WeekStart::monday, {2027, 3, 4},
                    "");
  EXPECT_EQ(run.warnings, std::vector<std::string>{});
  EXPECT_EQ(calls_text(run.of(PeriodKind::week)->running), "Ann:2 Bob:1");
  ASSERT_TRUE(run.next);
}

// A kind that the history holds and no line shows tonight is kept as it is, told; its
// running period does not move until a night shows it again.
TEST(PeriodRun, AKindThatNoLineShowsIsKeptAsItIs) {
  PeriodRun run =
      run_periods(std::nullopt, callers(1, 1), {PeriodKind::year, PeriodKind::week},
                  WeekStart::sunday, {2027, 3, 3}, "");
  ASSERT_TRUE(run.next);
  ASSERT_EQ(run.next->periods.size(), 2u);
  EXPECT_EQ(run.next->periods[1].period, (Period{{2027, 2, 28}, {2027, 3, 6}}));
  const std::optional<History> both = through_file(run);
  run = run_periods(both, callers(2, 1), {PeriodKind::year}, WeekStart::sunday,
                    {2027, 3, 4}, "");
  EXPECT_EQ(run.warnings,
            std::vector<std::string>{held_kind_warning(PeriodKind::week, {2027, 3, 17})});
  ASSERT_TRUE(run.next);
  ASSERT_EQ(run.next->periods.size(), 2u);
  EXPECT_EQ(run.next->periods[0].kind, PeriodKind::year);
  EXPECT_EQ(run.next->periods[1], both->periods[1]);
  EXPECT_EQ(calls_text(run.of(PeriodKind::year)->running), "Ann:1");
  EXPECT_EQ(run.of(PeriodKind::week), nullptr);
}

// How long each kind is kept without a line that shows it: a week's for 14 days after
// its last run, a month's for 61, a year's for 399; the day after, it is dropped.
TEST(PeriodRun, AKindIsKeptForItsPeriodAndADayMore) {
  const struct {
    PeriodKind kind;
    int64_t days;  // since its last run
    bool kept;
    Date until = {};  // the last day it is kept
  } cases[] = {
      {PeriodKind::week, 14, true, {2027, 3, 17}}, {PeriodKind::week, 15, false},
      {PeriodKind::month, 61, true, {2027, 5, 3}}, {PeriodKind::month, 62, false},
      {PeriodKind::year, 399, true, {2028, 4, 5}}, {PeriodKind::year, 400, false},
  };
  const Date first = {2027, 3, 3};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(period_word(c.kind)) + " " + std::to_string(c.days));
    const PeriodKind other =
        c.kind == PeriodKind::year ? PeriodKind::week : PeriodKind::year;
    const PeriodRun started = run_periods(std::nullopt, callers(1, 1), {c.kind, other},
                                          WeekStart::monday, first, "");
    const Date today = date_of_day(day_number(first) + c.days);
    // Only the other kind is shown, by runs that keep it going.
    PeriodRun run = run_periods(through_file(started), callers(2, 1), {other},
                                WeekStart::monday, today, "");
    ASSERT_TRUE(run.next);
    EXPECT_EQ(run.next->periods.size(), c.kept ? 2u : 1u);
    const std::string warning =
        c.kept ? held_kind_warning(c.kind, c.until) : dropped_kind_warning(c.kind, first);
    EXPECT_NE(std::find(run.warnings.begin(), run.warnings.end(), warning),
              run.warnings.end());
  }
}

}  // namespace
}  // namespace quorvane
