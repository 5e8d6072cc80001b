// A run's period lists: each kind in use taken one run on from the history, what its
// bulletins show (the period so far and the last finished one), what the run warns of,
// and the history it keeps.
#ifndef QUORVANE_HISTORY_PERIOD_RUN_H_
#define QUORVANE_HISTORY_PERIOD_RUN_H_

#include <optional>
#include <string>
#include <vector>

#include "base/date.h"
#include "history/calendar.h"
#include "history/followed_users.h"
#include "history/following.h"
#include "history/history.h"
#include "settings/settings.h"
#include "templates/token_values.h"
#include "users/rankings.h"

namespace quorvane {

// What one kind's bulletins show at this run.
struct PeriodShown {
  PeriodKind kind = PeriodKind::week;
  // The period so far, and the days that its numbers cover ("$BEG", "$END").
  BoardStandings running;
  Date begin, end;
  // The finished period before it, as kept at its roll-over: none before any has
  // ended (its bulletin then shows vacant places and no days).
  std::optional<BoardStandings> last;
  Date last_begin, last_end;
};

struct PeriodRun {
  std::vector<PeriodShown> kinds;  // in the order asked for
  // A clock behind a kind's baseline, a kind kept that no line shows, one dropped: a
  // line each.
  std::vector<std::string> warnings;
  // The history to write after every screen; none where the clock is behind, and
  // history.dat is to be left as it is.
  std::optional<History> next;

  const PeriodShown* of(PeriodKind kind) const;
};

// What a period bulletin shows: the period so far, or with `last` the last one that
// has ended (vacant places and no days before any has), with the days that its numbers
// cover as DATES writes them; "$DAT" shows `date`.
BulletinContent period_bulletin_content(const PeriodShown& shown, bool last,
                                        const std::string& date,
                                        const Settings& settings);

// Takes each of `kinds` (each at most once) one run on, today, from the kept history
// (none: a first run, whose baselines start today) and this run's users. A kind that the
// history holds and no line of config.cfg shows is kept as it is, told a warning, until
// it has not been shown for longer than kept_unshown_days; then it is dropped, told so.
// The history kept is that of the board at `board_folder`.
PeriodRun run_periods(std::optional<History> kept, BoardRecords board,
                      const std::vector<PeriodKind>& kinds, WeekStart week_start,
                      const Date& today, const std::string& board_folder);
// The same, with the board's users followed into the kept history's already.
PeriodRun run_periods(History kept, const Following& following, BoardRecords board,
                      const std::vector<PeriodKind>& kinds, WeekStart week_start,
                      const Date& today, const std::string& board_folder);

}  // namespace quorvane

#endif  // QUORVANE_HISTORY_PERIOD_RUN_H_
