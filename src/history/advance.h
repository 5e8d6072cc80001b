// A run's step of each period kind: whether a new period has begun since the history's
// (a roll-over), the baseline that the period goes on with, the days that its bulletins'
// numbers cover, and the history to keep.
#ifndef QUORVANE_HISTORY_ADVANCE_H_
#define QUORVANE_HISTORY_ADVANCE_H_

#include <functional>
#include <optional>
#include <vector>

#include "base/date.h"
#include "history/calendar.h"
#include "history/followed_users.h"
#include "history/following.h"
#include "history/history.h"
#include "history/period_counts.h"

namespace quorvane {

enum class PeriodTurn {
  first_run,     // the history has no such period: its baselines start today
  same_period,   // today lies in the history's period
  new_period,    // a roll-over: the history's period has ended (one or more)
  clock_behind,  // today lies before the day of its baseline: nothing rolls back
};

// Which turn today is for a kept period (none: a first run).
inline PeriodTurn turn_of(const PeriodHistory* kept, const Date& today) {
  if (kept == nullptr) return PeriodTurn::first_run;
  if (today < kept->baseline_day) return PeriodTurn::clock_behind;
  if (today > kept->period.last) return PeriodTurn::new_period;
  return PeriodTurn::same_period;
}

// How many days after its last run a kind that no line of config.cfg shows is still
// kept: a week's for 14, a month's for 61, a year's for 399. A night that shows it again
// within them rolls it over as a run after missed nights does.
constexpr int64_t kept_unshown_days(PeriodKind kind) {
  return kind == PeriodKind::week ? 14 : kind == PeriodKind::month ? 61 : 399;
}

struct PeriodStep {
  PeriodTurn turn = PeriodTurn::first_run;
  // The kind's history from this run on, its baseline one per board user; for a clock
  // behind the history's period, the kept one measured against this run's users, to
  // fill the bulletins with, and not to be kept.
  PeriodHistory next;
  // The first and last day that the running period's bulletin covers ("$BEG", "$END"):
  // with the clock behind, from the baseline's day to the last run's.
  Date begin;
  Date end;
};

// The rankings' places and totals of a finished period, from its users.
using RankFinished = std::function<Standings(const PeriodUsers&)>;

// Takes a period kind one run on, today. At a roll-over the finished period's users
// (from the kept baseline to this run's counters) go to `rank`, whose standings are kept
// for the LAST bulletin, with the day of the run that took the kept baseline as their
// first day and the day before today as their last; this run's counters become the
// new baseline. The kept period is given up to keep memory flat.
PeriodStep advance_period(std::optional<PeriodHistory> kept, PeriodKind kind,
                          WeekStart week_start, const Date& today,
                          const BoardRecords& board, const Following& following,
                          const RankFinished& rank);

// A kind that no line of config.cfg shows tonight, kept as it is: its period, its
// finished one and its last run's day, its baseline measured against this run's users
// as a run within the period measures it.
PeriodStep carried_period(PeriodHistory kept, const BoardRecords& board,
                          const Following& following);

// The users of the running period's bulletins.
inline PeriodUsers running_users(const PeriodStep& step, const BoardRecords& board,
                                 const Following& following) {
  return {board, following, step.next.baseline};
}

// The history to keep after the run's steps, each name that records share once (at its
// first record); nothing when the clock is behind a period's, and history.dat is to be
// left as it is.
std::optional<History> next_history(BoardRecords board, const Following& following,
                                    std::vector<PeriodStep> steps);

}  // namespace quorvane

#endif  // QUORVANE_HISTORY_ADVANCE_H_
