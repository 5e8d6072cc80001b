// The run's steps of its period lists: history.dat read before the stock screens, the
// period bulletins after the all-time ones, and history.dat kept after every screen.
// Each warning is told on the console at its moment in the run.
#ifndef QUORVANE_HISTORY_PERIOD_STEPS_H_
#define QUORVANE_HISTORY_PERIOD_STEPS_H_

#include <optional>
#include <string>
#include <vector>

#include "base/date.h"
#include "base/error.h"
#include "disk/env.h"
#include "history/calendar.h"
#include "history/followed_users.h"
#include "history/history.h"
#include "history/history_store.h"
#include "settings/settings.h"
#include "users/user_file.h"

namespace quorvane {

// A run's period lists between their steps.
struct RunPeriods {
  std::vector<PeriodKind> kinds;  // the kinds that config.cfg's bulletins show
  std::optional<Date> today;
  StoredHistory history;  // what history.dat held, read before the stock screens
  BoardRecords records;   // this run's users, from the last stock report's pass
  // The history to keep, once the period bulletins are made: none where the lists are
  // not made, the clock is behind, or history.dat is to be left as it is.
  std::optional<History> next;
  // A good history.dat stands, which a failed write of the next one keeps.
  bool old_kept = false;
  // The period lists are made: a period bulletin asks for them, and the clock tells a
  // day. history.dat is read and written only then.
  bool on() const { return !kinds.empty() && today.has_value(); }
};

// Before the stock screens: the warning of a clock that tells no day where a period
// bulletin needs one; history.dat read as it stands.
RunPeriods start_run_periods(Env& env, const Settings& settings,
                             const std::optional<Date>& today);

// What the last stock report's pass hands each record to, for the period lists to
// follow; nothing where they are not made.
RecordVisitor period_users_visitor(RunPeriods& periods);

// history.dat judged against this run's users (a bad one set aside, or left with the
// period screens where it cannot be), then the period bulletins, in the order of their
// lines, with what the run says of history.dat and of each kind first; "$DAT" shows
// `date`. The history and this run's users go into the history to keep
// (`periods.next`).
Status write_period_bulletins(Env& env, const Settings& settings, RunPeriods& periods,
                              const std::string& date);

// The run's last step: history.dat replaced whole with the history to keep, where there
// is one.
Status keep_run_history(Env& env, const RunPeriods& periods);

}  // namespace quorvane

#endif  // QUORVANE_HISTORY_PERIOD_STEPS_H_
