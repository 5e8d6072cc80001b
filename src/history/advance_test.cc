// Runs on days that the tests set: the first run, runs within a period, roll-overs at
// the ends of weeks (from Monday or Sunday), months and years, a leap day, missed
// periods, and a clock that goes back. Each run's history goes through history.dat's
// bytes to the next.
#include "history/advance.h"

#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "history/history_file.h"
#include "testing/print_date.h"
#include "testing/set_clock.h"

namespace quorvane {

namespace {

// Drives advance_period and next_history through tables of dated runs and compares the outcome as
// short strings. A Case is a chain of Runs: run_case sets the clock to a run's day, and run_on
// matches the callers with the kept users, steps the three kinds, checks the listed ones and asks
// for the next history. The order inside run_on matters, because the checks need the board and the
// steps, which next_history then takes. The last test calls the same functions without a clock,
// for records that share a name.
constexpr auto kWeek = PeriodKind::week, kMonth = PeriodKind::month,
               kYear = PeriodKind::year;
constexpr auto kFirst = PeriodTurn::first_run, kSame = PeriodTurn::same_period,
               kNew = PeriodTurn::new_period, kBehind = PeriodTurn::clock_behind;

// The users of a run by name and calls (their other counters 0), in file order.
struct Caller {
  std::string name;
  // The running total in the user's record, not the calls of one period: 5 on the first run and 7
  // on the next show as "Ann:2".
  int32_t calls;
};

// What one kind's bulletins show after a run. Users as "name:calls", a finished
// period's total after "=", or "none" before any period has ended.
struct Shows {
  PeriodKind kind;
  PeriodTurn turn;
  Date begin, end;  // the running bulletin's days
  Period period;    // the period the history covers from this run on
  // Users with no calls since the baseline are expected to be left out, so a first run or a
  // roll-over, whose baseline is this run's own counters, expects an empty text.
  std::string running;
  std::string last;
  // Compared only when a period has finished; rows with "none" leave them at their defaults.
  Date last_begin = {}, last_end = {};
};

struct Run {
  Date today;
  std::vector<Caller> callers;
  // Lists only the kinds worth checking. A run with an empty list still steps the three kinds and
  // hands its history on, which is how the tables set up a baseline.
  std::vector<Shows> shows;
  // False where the clock is behind: next_history must then return nothing, and the next run
  // starts from the history of the run before this one.
  bool history_kept = true;
};

struct Case {
  const char* what;
  WeekStart week_start;
  // In the order they are played, not necessarily by date: the clock cases step back on purpose.
  std::vector<Run> runs;
};

// Joins the users with single spaces and no trailing one, in the order for_each gives them; no
// users make an empty text.
std::string users_text(const PeriodUsers& users) {
  std::string text;
  users.for_each([&text](const PeriodUser& user) {
    if (!text.empty()) text += " ";
    text += std::string(user.name) + ":" +
            std::to_string(user.counts[counter_index(Counter::calls)]);
  });
  return text;
}

// The callers in file order with their calls, and the sum.
Standings callers_standings(const PeriodUsers& users) {
  // One ranking and one total, the only entries that standings_text reads back.
  Standings standings{{KeptRanking{}}, {0}};
  users.for_each([&standings](const PeriodUser& user) {
    const int64_t calls = user.counts[counter_index(Counter::calls)];
    // Places are added as they come, without sorting by calls, so the expected texts check which
    // users and counts reach the ranking callback, not how a ranking orders them.
    standings.rankings[0].places.push_back({std::string(user.name), {calls}});
    standings.totals[0] += calls;
  });
  return standings;
}

// A space follows each place, hence "Ann:5 Bob:1 =6" with the space before the total. A finished
// period without places would read "=0", which stays distinct from "none".
std::string standings_text(const std::optional<FinishedPeriod>& finished) {
  if (!finished) return "none";
  std::string text;
  for (const KeptPlace& place : finished->standings.rankings.at(0).places)
    text += place.name + ":" + std::to_string(place.numbers.at(0)) + " ";
  return text + "=" + std::to_string(finished->standings.totals.at(0));
}

// The month-end case shows how the kinds part ways. Its baseline of 5 April has Ann and Bob at 1.
// By 30 April that week is over, so the week rolls over with Ann 4 - 1 = 3 and Bob 2 - 1 = 1, and
// its new baseline is 4 and 2. On 1 May the month rolls over against the April 5 baseline, with
// Ann 6 - 1 = 5 and Bob 1, total 6, while the week goes on and shows only Ann's 6 - 4 = 2.
const std::vector<Case> kCases = {
    {"the first run ever starts the baselines; no period has ended yet",
     WeekStart::monday,
     {{{2027, 3, 3},
       {{"Ann", 5}},
       {{kWeek,
         kFirst,
         {2027, 3, 3},
         {2027, 3, 3},
         {{2027, 3, 1}, {2027, 3, 7}},
         "",
         "none"},
        {kMonth,
         kFirst,
         {2027, 3, 3},
         {2027, 3, 3},
         {{2027, 3, 1}, {2027, 3, 31}},
         "",
         "none"},
        {kYear,
         kFirst,
         {2027, 3, 3},
         {2027, 3, 3},
         {{2027, 1, 1}, {2027, 12, 31}},
         "",
         "none"}}},
      {{2027, 3, 4},
       {{"Ann", 7}, {"Bob", 1}},
       {{kWeek,
         kSame,
         {2027, 3, 3},
         {2027, 3, 4},
         {{2027, 3, 1}, {2027, 3, 7}},
         "Ann:2 Bob:1",
         "none"}}}}},
    {"weeks from Monday: Sunday's run is the old week's, Monday's rolls it over",
     WeekStart::monday,
     {{{2027, 2, 24}, {{"Ann", 5}}, {}},
      {{2027, 2, 28},
       {{"Ann", 8}},
       {{kWeek,
         kSame,
         {2027, 2, 24},
         {2027, 2, 28},
         {{2027, 2, 22}, {2027, 2, 28}},
         "Ann:3",
         "none"}}},
      {{2027, 3, 1},
       {{"Ann", 9}},
       {{kWeek,
         kNew,
         {2027, 3, 1},
         {2027, 3, 1},
         {{2027, 3, 1}, {2027, 3, 7}},
         "",
         "Ann:4 =4",
         {2027, 2, 24},
         {2027, 2, 28}}}}}},
    {"weeks from Sunday: Saturday's run is the old week's, Sunday's rolls it over",
     WeekStart::sunday,
     {{{2027, 3, 1}, {{"Ann", 5}}, {}},
      {{2027, 3, 6}, {{"Ann", 6}}, {}},
      {{2027, 3, 7},
       {{"Ann", 8}},
       {{kWeek,
         kNew,
         {2027, 3, 7},
         {2027, 3, 7},
         {{2027, 3, 7}, {2027, 3, 13}},
         "",
         "Ann:3 =3",
         {2027, 3, 1},
         {2027, 3, 6}}}}}},
    {"the end of a month, the year's week going on",
     WeekStart::monday,
     {{{2027, 4, 5}, {{"Ann", 1}, {"Bob", 1}}, {}},
      {{2027, 4, 30}, {{"Ann", 4}, {"Bob", 2}}, {}},
      {{2027, 5, 1},
       {{"Ann", 6}, {"Bob", 2}},
       {{kMonth,
         kNew,
         {2027, 5, 1},
         {2027, 5, 1},
         {{2027, 5, 1}, {2027, 5, 31}},
         "",
         "Ann:5 Bob:1 =6",
         {2027, 4, 5},
         {2027, 4, 30}},
        {kWeek,
         kSame,
         {2027, 4, 30},
         {2027, 5, 1},
         {{2027, 4, 26}, {2027, 5, 2}},
         "Ann:2",
         "Ann:3 Bob:1 =4",
         {2027, 4, 5},
         {2027, 4, 29}}}}}},
    {"the end of a year in the middle of a week",
     WeekStart::monday,
     {{{2026, 12, 29}, {{"Ann", 1}}, {}},
      {{2027, 1, 1},
       {{"Ann", 3}},
       {{kYear,
         kNew,
         {2027, 1, 1},
         {2027, 1, 1},
         {{2027, 1, 1}, {2027, 12, 31}},
         "",
         "Ann:2 =2",
         {2026, 12, 29},
         {2026, 12, 31}},
        {kMonth,
         kNew,
         {2027, 1, 1},
         {2027, 1, 1},
         {{2027, 1, 1}, {2027, 1, 31}},
         "",
         "Ann:2 =2",
         {2026, 12, 29},
         {2026, 12, 31}},
        {kWeek,
         kSame,
         {2026, 12, 29},
         {2027, 1, 1},
         {{2026, 12, 28}, {2027, 1, 3}},
         "Ann:2",
         "none"}}}}},
    {"a leap day is the last of its February",
     WeekStart::monday,
     {{{2028, 2, 28}, {{"Ann", 1}}, {}},
      {{2028, 2, 29},
       {{"Ann", 2}},
       {{kMonth,
         kSame,
         {2028, 2, 28},
         {2028, 2, 29},
         {{2028, 2, 1}, {2028, 2, 29}},
         "Ann:1",
         "none"}}},
      {{2028, 3, 1},
       {{"Ann", 4}},
       {{kMonth,
         kNew,
         {2028, 3, 1},
         {2028, 3, 1},
         {{2028, 3, 1}, {2028, 3, 31}},
         "",
         "Ann:3 =3",
         {2028, 2, 28},
         {2028, 2, 29}}}}}},
    {"a missed month: the finished standings cover everything since the baseline",
     WeekStart::monday,
     {{{2027, 1, 5}, {{"Ann", 1}}, {}},
      {{2027, 3, 10},
       {{"Ann", 9}, {"Bob", 2}},
       {{kMonth,
         kNew,
         {2027, 3, 10},
         {2027, 3, 10},
         {{2027, 3, 1}, {2027, 3, 31}},
         "",
         "Ann:8 Bob:2 =10",
         {2027, 1, 5},
         {2027, 3, 9}}}},
      {{2027, 3, 11},
       {{"Ann", 10}, {"Bob", 2}},
       {{kMonth,
         kSame,
         {2027, 3, 10},
         {2027, 3, 11},
         {{2027, 3, 1}, {2027, 3, 31}},
         "Ann:1",
         "Ann:8 Bob:2 =10",
         {2027, 1, 5},
         {2027, 3, 9}}}}}},
    {"the clock going back: nothing rolls back, the kept baselines fill, nothing is kept",
     WeekStart::monday,
     {{{2027, 3, 10}, {{"Ann", 1}}, {}},
      {{2027, 2, 20},
       {{"Ann", 4}},
       {{kMonth,
         kBehind,
         {2027, 3, 10},
         {2027, 3, 10},
         {{2027, 3, 1}, {2027, 3, 31}},
         "Ann:3",
         "none"},
        {kYear,
         kBehind,
         {2027, 3, 10},
         {2027, 3, 10},
         {{2027, 1, 1}, {2027, 12, 31}},
         "Ann:3",
         "none"}},
       false},
      {{2027, 3, 12},
       {{"Ann", 5}},
       {{kMonth,
         kSame,
         {2027, 3, 10},
         {2027, 3, 12},
         {{2027, 3, 1}, {2027, 3, 31}},
         "Ann:4",
         "none"}}}}},
    {"the clock going back within the week, before its baseline's day: nothing rolls "
     "back, and its days are the baseline's",
     WeekStart::monday,
     {{{2027, 3, 12}, {{"Ann", 1}}, {}},
      {{2027, 3, 10},
       {{"Ann", 2}},
       {{kWeek,
         kBehind,
         {2027, 3, 12},
         {2027, 3, 12},
         {{2027, 3, 8}, {2027, 3, 14}},
         "Ann:1",
         "none"}},
       false},
      {{2027, 3, 13},
       {{"Ann", 4}},
       {{kWeek,
         kSame,
         {2027, 3, 12},
         {2027, 3, 13},
         {{2027, 3, 8}, {2027, 3, 14}},
         "Ann:3",
         "none"}}}}},
    {"the clock going back into the week before: the month is not kept either",
     WeekStart::monday,
     {{{2027, 3, 10}, {{"Ann", 1}}, {}},
      {{2027, 3, 5},
       {{"Ann", 2}},
       {{kWeek,
         kBehind,
         {2027, 3, 10},
         {2027, 3, 10},
         {{2027, 3, 8}, {2027, 3, 14}},
         "Ann:1",
         "none"},
        {kMonth,
         kBehind,
         {2027, 3, 10},
         {2027, 3, 10},
         {{2027, 3, 1}, {2027, 3, 31}},
         "Ann:1",
         "none"}},
       false}}},
};

// The week's first day changed between runs: the kept week runs to its end, then the
// weeks begin on the new day.
const Case kWeekStartChanged = {"",
                                WeekStart::sunday,
                                {{{2027, 3, 3},
                                  {{"Ann", 1}},
                                  {{kWeek,
                                    kSame,
                                    {2027, 3, 2},
                                    {2027, 3, 3},
                                    {{2027, 3, 1}, {2027, 3, 7}},
                                    "",
                                    "none"}}},
                                 {{2027, 3, 7},
                                  {{"Ann", 2}},
                                  {{kWeek,
                                    kSame,
                                    {2027, 3, 2},
                                    {2027, 3, 7},
                                    {{2027, 3, 1}, {2027, 3, 7}},
                                    "Ann:1",
                                    "none"}}},
                                 {{2027, 3, 8},
                                  {{"Ann", 3}},
                                  {{kWeek,
                                    kNew,
                                    {2027, 3, 8},
                                    {2027, 3, 8},
                                    {{2027, 3, 7}, {2027, 3, 13}},
                                    "",
                                    "Ann:2 =2",
                                    {2027, 3, 2},
                                    {2027, 3, 7}}}}}};

// One run of quorvane's period part on the clock's day, for every kind; its history
// kept through history.dat's bytes.
void run_on(const Case& test, const Run& run, const SetClock& clock, History& history) {
  // Dereferenced without a check, so the clock must have been set to a day before this is called.
  const Date today = *clock.today();
  BoardRecords board;
  // A caller's place in the list serves as its record number. The calls go into the fifth counter,
  // the one that users_text and callers_standings read through counter_index(Counter::calls).
  for (std::size_t i = 0; i < run.callers.size(); ++i)
    board.add(static_cast<uint32_t>(i), run.callers[i].name,
              {0, 0, 0, 0, run.callers[i].calls, 0}, true);
  // Matches the users of the last kept history with this run's records, once for the three kinds,
  // since the kept baselines are stored in the order of history.users.
  const Following following = follow_users(history.users, board.users);
  std::vector<PeriodStep> steps;
  // This order must agree with the enum's numeric values, because the checks below pick a step by
  // casting its kind to an index.
  for (PeriodKind kind : {kWeek, kMonth, kYear}) {
    std::optional<PeriodHistory> kept;
    // Copies the period instead of moving it: if the clock turns out to be behind, `history` must
    // still be whole for the next run. A kind that is not found leaves `kept` empty, which makes a
    // first run.
    for (PeriodHistory& period : history.periods)
      if (period.kind == kind) kept = period;
    steps.push_back(advance_period(std::move(kept), kind, test.week_start, today, board,
                                   following, callers_standings));
  }
  for (const Shows& shows : run.shows) {
    SCOPED_TRACE(::testing::Message() << "kind " << static_cast<int>(shows.kind));
    const PeriodStep& step = steps[static_cast<std::size_t>(shows.kind)];
    EXPECT_EQ(step.turn, shows.turn);
    EXPECT_EQ(step.begin, shows.begin);
    EXPECT_EQ(step.end, shows.end);
    EXPECT_EQ(step.next.period, shows.period);
    EXPECT_EQ(users_text(running_users(step, board, following)), shows.running);
    EXPECT_EQ(standings_text(step.next.finished), shows.last);
    // The text was compared above, so a finished period that is missing or unexpected has already
    // failed; this guard only avoids reading an empty optional.
    if (step.next.finished) {
      EXPECT_EQ(step.next.finished->first_day, shows.last_begin);
      EXPECT_EQ(step.next.finished->last_day, shows.last_end);
    }
  }
  // Takes the board and the steps away, so nothing after this point may read them.
  std::optional<History> next =
      next_history(std::move(board), following, std::move(steps));
  EXPECT_EQ(next.has_value(), run.history_kept);
  // Leaves `history` as the last good run made it. After a run on 10 March with 1 call and a
  // set-back run on 20 February with 4, the run on 12 March with 5 still measures from 1 and shows
  // "Ann:4".
  if (!next) return;
  HistoryRead read = read_history(history_bytes(*next));
  // Stops this run if the bytes were not accepted, so that an unusable history is neither compared
  // nor passed on.
  ASSERT_EQ(read.verdict, HistoryVerdict::fine);
  EXPECT_EQ(read.history, *next);
  // Passes on what was read back, not `next` itself, so the following run works from what the
  // stored form really holds.
  history = std::move(read.history);
}

// Plays the runs in order on one history, which starts empty unless the caller supplies one. It is
// taken by value, so the chain changes its own copy.
void run_case(const Case& test, History history = {}) {
  // Holds no day yet; each run sets its own before run_on asks for it.
  SetClock clock(std::nullopt);
  for (const Run& run : test.runs) {
    SCOPED_TRACE(::testing::Message() << "run on " << run.today);
    clock.set(run.today);
    run_on(test, run, clock, history);
  }
}

TEST(RollOver, Table) {
  for (const Case& test : kCases) {
    SCOPED_TRACE(test.what);
    run_case(test);
  }
}

// The run on 7 March falls on a Sunday, yet the kept week lasts: turn_of looks at the kept
// period's last day and not at week_start. On 8 March period_of gives 7 to 13 March, which
// overlaps the old week by a day, but the new numbers begin on the 8th. The finished week gets
// Ann's 3 - 1 = 2.
TEST(RollOver, TheWeeksFirstDayChanged) {
  // A history of weeks from Monday, its baseline taken on Tuesday.
  History history;
  // Ann's place among the users must match her place in the baseline added below, as the two lists
  // are paired by index.
  history.users.add("Ann", 0);
  // Only a week is given, with Ann's baseline at 1 call and no finished period. The month and the
  // year therefore start as first runs on 3 March, which the table does not check.
  history.periods.push_back({kWeek,
                             {{2027, 3, 1}, {2027, 3, 7}},
                             {2027, 3, 2},
                             {{0, 0, 0, 0, 1, 0}},
                             {},
                             {2027, 3, 2}});
  run_case(kWeekStartChanged, std::move(history));
}

// Records that share a name are kept once, at the first of them, with the highest of
// their counters; the names of the others' records are not followed.
TEST(RollOver, ASharedNameIsKeptOnce) {
  BoardRecords board;
  board.add(0, "Bob", {1, 0, 0, 0, 9, 0}, true);
  board.add(1, "Ann", {0, 0, 0, 0, 2, 0}, true);
  // Differs from "Bob" in case alone and still counts as the same name. Its record number is 4 but
  // its index on the board is 2, so code that mixed up the two would reach past the three records.
  board.add(4, "BOB", {5, 0, 0, 0, 3, 0}, true);
  // With no kept users there is nothing to match from before; what matters here is the list of
  // shared names.
  const Following following = follow_users({}, board.users);
  std::vector<PeriodStep> steps;
  // A first run does not call the ranking, so callers_standings only fills the parameter.
  steps.push_back(advance_period(std::nullopt, kMonth, WeekStart::monday, {2027, 3, 3},
                                 board, following, callers_standings));
  const std::optional<History> next =
      next_history(std::move(board), following, std::move(steps));
  // Fatal on failure, because the lines below dereference `next`.
  ASSERT_TRUE(next);
  FollowedUsers users;
  users.add("Bob", 0);
  users.add("Ann", 1);
  EXPECT_EQ(next->users, users);
  // The highest is taken counter by counter, so Bob's entry equals neither record: max(1, 5) = 5
  // and max(9, 3) = 9. Two entries remain for three records, in the order of the users above.
  EXPECT_EQ(next->periods.at(0).baseline,
            (std::vector<Counters>{{5, 0, 0, 0, 9, 0}, {0, 0, 0, 0, 2, 0}}));
}

}  // namespace
}  // namespace quorvane
