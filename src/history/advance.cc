// A run's step of each period kind, and the history it keeps.
#include "history/advance.h"

#include <algorithm>
#include <utility>

namespace quorvane {

// Moves a kind's kept period on by one run, then packs the stepped periods into the history for
// the next run. advance_period starts, continues or rolls over a period, and carried_period
// remeasures one without changing its days. next_history takes their steps and drops the repeated
// records of shared names from users and baselines alike. Until then a baseline is indexed by
// board user, so the steps must come from the same board and following that next_history gets.
PeriodStep advance_period(std::optional<PeriodHistory> kept, PeriodKind kind,
                          WeekStart week_start, const Date& today,
                          const BoardRecords& board, const Following& following,
                          const RankFinished& rank) {
  PeriodStep step;
  step.turn = turn_of(kept ? &*kept : nullptr, today);
  step.end = today;
  if (step.turn == PeriodTurn::first_run) {
    step.next = {kind,         period_of(today, kind, week_start),
                 today,        starting_baselines(board, following),
                 std::nullopt, today};
    step.begin = today;
    return step;
  }
  PeriodHistory& old = *kept;
  std::vector<Counters> measured =
      measured_baselines(std::exchange(old.baseline, {}), board, following);
  if (step.turn != PeriodTurn::new_period) {
    step.next = std::move(old);
    step.next.baseline = std::move(measured);
    step.begin = step.next.baseline_day;
    // last_run stays as it was, and taking the later day keeps the end from falling before begin.
    if (step.turn == PeriodTurn::clock_behind)
      step.end = std::max(step.next.baseline_day, step.next.last_run);
    else
      step.next.last_run = today;
    return step;
  }
  // Must be ranked before `measured` is moved into the new baselines below.
  FinishedPeriod finished{old.baseline_day, day_before(today),
                          rank(PeriodUsers{board, following, measured})};
  step.next = {kind,
               period_of(today, kind, week_start),
               today,
               starting_baselines(board, following, std::move(measured)),
               std::move(finished),
               today};
  step.begin = today;
  return step;
}

PeriodStep carried_period(PeriodHistory kept, const BoardRecords& board,
                          const Following& following) {
  PeriodStep step;
  step.turn = PeriodTurn::same_period;
  kept.baseline = measured_baselines(std::exchange(kept.baseline, {}), board, following);
  step.begin = kept.baseline_day;
  step.end = kept.last_run;
  step.next = std::move(kept);
  return step;
}

std::optional<History> next_history(BoardRecords board, const Following& following,
                                    std::vector<PeriodStep> steps) {
  // One step with the clock behind stops the whole history, tested before anything is moved.
  for (const PeriodStep& step : steps)
    if (step.turn == PeriodTurn::clock_behind) return std::nullopt;
  std::vector<bool> keep(board.size(), true);
  // Starts at 1, so a shared name's first record stays: with Bob, Ann and BOB at 0, 1 and 2, entry
  // 2 goes.
  for (const SharedName& shared : following.shared)
    for (std::size_t i = 1; i < shared.users.size(); ++i) keep[shared.users[i]] = false;
  History history;
  history.users = std::move(board.users);
  history.users.keep_only(keep);
  board = {};
  for (PeriodStep& step : steps) {
    std::vector<Counters>& baseline = step.next.baseline;
    std::size_t kept = 0;
    // Packs in place: `kept` is never ahead of `user`, so no entry is overwritten unread, and the
    // order still matches history.users.
    for (std::size_t user = 0; user < baseline.size(); ++user)
      if (keep[user]) baseline[kept++] = baseline[user];
    baseline.resize(kept);
    history.periods.push_back(std::move(step.next));
  }
  return history;
}

}  // namespace quorvane
