// A run's period lists from the history to the next: the first run, a run within the
// periods, a roll-over with its LAST standings, the clock behind a period (a warning,
// the kept baselines, nothing kept), and kinds no longer in use left out.
#include "history/period_run.h"

#include "gtest/gtest.h"
#include "history/history_file.h"
#include "history/messages.h"
#include "testing/print_date.h"

namespace quorvane {
namespace {

BoardRecords callers(int32_t ann_calls, int32_t bob_calls) {
  BoardRecords board;
  board.add(0, "Ann", {0, 0, 0, 0, ann_calls, 0}, true);
  board.add(1, "Bob", {0, 0, 0, 0, bob_calls, 0}, true);
  return board;
}

// The calls ranking's places as "Ann:3 Bob:1".
std::string calls(const BoardStandings& standings) {
  std::string text;
  for (const TopPlace& place : standings.of(RankingKey::calls))
    if (!place.name.empty())
      text += (text.empty() ? "" : " ") + place.name + ":" + std::to_string(place.count);
  return text;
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
                              WeekStart::monday, {2027, 3, 3});
  ASSERT_EQ(run.kinds.size(), 2u);
  EXPECT_EQ(calls(run.kinds[0].running), "");
  EXPECT_EQ(run.kinds[0].begin, (Date{2027, 3, 3}));
  EXPECT_EQ(run.kinds[0].end, (Date{2027, 3, 3}));
  EXPECT_FALSE(run.kinds[0].last);
  EXPECT_EQ(run.warnings, std::vector<std::string>{});
  // Saturday: the week and the month so far.
  run = run_periods(through_file(run), callers(13, 5), kWeekAndMonth, WeekStart::monday,
                    {2027, 3, 6});
  EXPECT_EQ(calls(run.of(PeriodKind::week)->running), "Ann:3");
  EXPECT_EQ(run.of(PeriodKind::week)->begin, (Date{2027, 3, 3}));
  EXPECT_EQ(run.of(PeriodKind::week)->end, (Date{2027, 3, 6}));
  // Monday: the week rolls over, the month goes on.
  run = run_periods(through_file(run), callers(14, 7), kWeekAndMonth, WeekStart::monday,
                    {2027, 3, 8});
  const PeriodShown& week = *run.of(PeriodKind::week);
  EXPECT_EQ(calls(week.running), "");
  EXPECT_EQ(week.begin, (Date{2027, 3, 8}));
  ASSERT_TRUE(week.last);
  EXPECT_EQ(calls(*week.last), "Ann:4 Bob:2");
  EXPECT_EQ(week.last->totals.users, 2);
  EXPECT_EQ(week.last_begin, (Date{2027, 3, 3}));
  EXPECT_EQ(week.last_end, (Date{2027, 3, 7}));
  EXPECT_EQ(calls(run.of(PeriodKind::month)->running), "Ann:4 Bob:2");
  EXPECT_FALSE(run.of(PeriodKind::month)->last);
  // Tuesday: the last week stays on show.
  run = run_periods(through_file(run), callers(20, 7), kWeekAndMonth, WeekStart::monday,
                    {2027, 3, 9});
  EXPECT_EQ(calls(run.of(PeriodKind::week)->running), "Ann:6");
  EXPECT_EQ(calls(*run.of(PeriodKind::week)->last), "Ann:4 Bob:2");
}

TEST(PeriodRun, AClockBehindWarnsFillsFromTheKeptBaselinesAndKeepsNothing) {
  PeriodRun run = run_periods(std::nullopt, callers(10, 5), kWeekAndMonth,
                              WeekStart::monday, {2027, 3, 3});
  const std::optional<History> kept = through_file(run);
  // The clock back in February: both kinds' periods lie ahead.
  run =
      run_periods(kept, callers(12, 5), kWeekAndMonth, WeekStart::monday, {2027, 2, 27});
  EXPECT_EQ(run.warnings,
            (std::vector<std::string>{
                clock_behind_history_warning({2027, 2, 27}, PeriodKind::week,
                                             {{2027, 3, 1}, {2027, 3, 7}}),
                clock_behind_history_warning({2027, 2, 27}, PeriodKind::month,
                                             {{2027, 3, 1}, {2027, 3, 31}})}));
  EXPECT_EQ(calls(run.of(PeriodKind::week)->running), "Ann:2");
  EXPECT_FALSE(run.next);
  // With the clock right again, the run goes on from the history as it was.
  run = run_periods(kept, callers(12, 6), kWeekAndMonth, WeekStart::monday, {2027, 3, 4});
  EXPECT_EQ(run.warnings, std::vector<std::string>{});
  EXPECT_EQ(calls(run.of(PeriodKind::week)->running), "Ann:2 Bob:1");
  ASSERT_TRUE(run.next);
}

TEST(PeriodRun, KindsNoLongerInUseAreNotKept) {
  PeriodRun run =
      run_periods(std::nullopt, callers(1, 1), {PeriodKind::year, PeriodKind::week},
                  WeekStart::sunday, {2027, 3, 3});
  ASSERT_TRUE(run.next);
  ASSERT_EQ(run.next->periods.size(), 2u);
  EXPECT_EQ(run.next->periods[1].period, (Period{{2027, 2, 28}, {2027, 3, 6}}));
  run = run_periods(through_file(run), callers(2, 1), {PeriodKind::year},
                    WeekStart::sunday, {2027, 3, 4});
  ASSERT_TRUE(run.next);
  ASSERT_EQ(run.next->periods.size(), 1u);
  EXPECT_EQ(run.next->periods[0].kind, PeriodKind::year);
  EXPECT_EQ(calls(run.of(PeriodKind::year)->running), "Ann:1");
  EXPECT_EQ(run.of(PeriodKind::week), nullptr);
}

}  // namespace
}  // namespace quorvane
