// A run's period lists, from the history kept to the next one.
#include "history/period_run.h"

#include <algorithm>

#include "history/advance.h"
#include "history/following.h"
#include "history/history_file.h"
#include "history/messages.h"
#include "history/period_standings.h"
#include "templates/dates.h"

namespace quorvane {

// Takes each period kind one run on and gathers what its bulletins show, the warnings and the next
// history. One form of run_periods first matches the board's users to the kept ones, then hands
// over to the other, which does the stepping. Each step is read for its running and finished
// standings before it is moved into the list that the next history is built from. Kinds not asked
// for are then carried along or dropped. Bulletin content is made afterwards from a single kind's
// result.
const PeriodShown* PeriodRun::of(PeriodKind kind) const {
  for (const PeriodShown& shown : kinds)
    if (shown.kind == kind) return &shown;
  return nullptr;
}

namespace {

// Handed to advance_period as the way to turn a finished period's users into the standings that
// are kept; shown_standings later turns these into what is shown.
Standings finished_standings(const PeriodUsers& users) {
  return kept_standings(period_standings(users));
}

}  // namespace

BulletinContent period_bulletin_content(const PeriodShown& shown, bool last,
                                        const std::string& date,
                                        const Settings& settings) {
  BulletinContent content;
  content.date = date;
  // When the last period is asked for and none has finished, neither branch runs, so the standings
  // and both day texts keep their defaults.
  if (!last) {
    content.standings = shown.running;
    content.begin = run_date_text(shown.begin, settings.dates);
    content.end = run_date_text(shown.end, settings.dates);
  } else if (shown.last) {
    content.standings = *shown.last;
    content.begin = run_date_text(shown.last_begin, settings.dates);
    content.end = run_date_text(shown.last_end, settings.dates);
  }
  return content;
}

PeriodRun run_periods(std::optional<History> kept, BoardRecords board,
                      const std::vector<PeriodKind>& kinds, WeekStart week_start,
                      const Date& today, const std::string& board_folder) {
  // Without a kept history an empty one is used, so no user is matched and no period is held.
  History history = kept ? std::move(*kept) : History{};
  kept.reset();
  // Must come before the history is moved on, because the other form clears its users.
  const Following following = follow_users(history.users, board.users);
  return run_periods(std::move(history), following, std::move(board), kinds, week_start,
                     today, board_folder);
}

PeriodRun run_periods(History history, const Following& following, BoardRecords board,
                      const std::vector<PeriodKind>& kinds, WeekStart week_start,
                      const Date& today, const std::string& board_folder) {
  history.users.clear();
  PeriodRun run;
  std::vector<PeriodStep> steps;
  for (PeriodKind kind : kinds) {
    std::optional<PeriodHistory> period;
    // Moves the period out but leaves its entry in the list; the later loop skips this kind and so
    // does not use the emptied entry.
    for (PeriodHistory& held : history.periods)
      if (held.kind == kind) period = std::move(held);
    PeriodStep step = advance_period(std::move(period), kind, week_start, today, board,
                                     following, finished_standings);
    if (step.turn == PeriodTurn::clock_behind)
      run.warnings.push_back(clock_behind_history_warning(today, step.next));
    PeriodShown& shown = run.kinds.emplace_back();
    shown.kind = kind;
    // Made even when the clock is behind, and before the step is moved away below.
    shown.running = period_standings(running_users(step, board, following));
    shown.begin = step.begin;
    shown.end = step.end;
    if (const std::optional<FinishedPeriod>& finished = step.next.finished) {
      shown.last = shown_standings(finished->standings);
      shown.last_begin = finished->first_day;
      shown.last_end = finished->last_day;
    }
    steps.push_back(std::move(step));
  }
  // The kinds that no line shows tonight: kept a while, as they are.
  for (PeriodHistory& held : history.periods) {
    // Already stepped above, and its contents moved out.
    if (std::find(kinds.begin(), kinds.end(), held.kind) != kinds.end()) continue;
    const Date kept_until =
        date_of_day(day_number(held.last_run) + kept_unshown_days(held.kind));
    // The last day itself still counts: a week last run on the 3rd, with 14 days allowed, is held
    // through the 17th and dropped on the 18th.
    if (today > kept_until) {
      run.warnings.push_back(dropped_kind_warning(held.kind, held.last_run));
      continue;
    }
    run.warnings.push_back(held_kind_warning(held.kind, kept_until));
    steps.push_back(carried_period(std::move(held), board, following));
  }
  history.periods = {};
  // Gives up the board and the steps, so it comes after everything that reads them.
  run.next = next_history(std::move(board), following, std::move(steps));
  // There may be no next history, so that is tested before its board is set.
  if (run.next && keeps_as_board_folder(board_folder)) run.next->board = board_folder;
  return run;
}

}  // namespace quorvane
