// What a night makes of history.dat once the board's users are read: whether the period
// lists go on from it, start again today, or are left as they are, and what the run
// says of it. quorvane-check looks at it the same way and changes nothing.
#ifndef QUORVANE_HISTORY_NIGHT_H_
#define QUORVANE_HISTORY_NIGHT_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "disk/disk.h"
#include "history/followed_users.h"
#include "history/following.h"
#include "history/history.h"
#include "history/history_store.h"
#include "history/messages.h"
#include "history/period_run.h"
#include "settings/settings.h"

namespace quorvane {

// The run sets a bad history.dat aside; the checker only looks at what that would meet.
enum class NightLook { run, check };

struct NightHistory {
  // The history that the period lists go on from; none where they start today.
  std::optional<History> history;
  // The board's users followed into its users (into none where the lists start today).
  Following following;
  // history.dat and the period screens are left as they are, and no history is written.
  bool leave = false;
  // A good history.dat stands: a failed write of the next one keeps it.
  bool old_kept = false;
  // Why history.dat cannot be used, and whether it was (or would be) kept as history.bad.
  std::optional<HistoryFault> fault;
  AsideStop aside = AsideStop::none;
  // No history.dat: the very first run, or one whose period screens stand.
  bool first_run = false;
  bool missing = false;
  // What the run says, in order: the warnings, or the first run's notice.
  std::vector<std::string> lines;
};

// Judges what the night found at history.dat against the board's users: a history
// most of whose users are gone is another board's; one taken at another folder of a
// board whose users it follows goes on, told. A bad one is set aside (`look` run) as
// history.bad, or, where it cannot be kept there, left as it is with the period screens.
NightHistory night_history(Disk& disk, StoredHistory stored, const BoardRecords& board,
                           const Settings& settings, NightLook look);

// A night's period lists: what the run says of history.dat and of the kinds, in order,
// and the kinds taken one run on; none where history.dat and the period screens are
// left as they are.
struct PeriodNight {
  std::vector<std::string> lines;
  std::optional<PeriodRun> run;
  bool old_kept = false;  // as NightHistory's
};

// history.dat judged (night_history), then each kind that config.cfg's bulletins show
// taken one run on, today, with this run's users (run_periods).
PeriodNight period_night(Disk& disk, StoredHistory stored, BoardRecords board,
                         const Settings& settings, const Date& today, NightLook look);

// True when the two folders as config.cfg's PATH names them are one as the platform
// compares names: on Windows, A-Z in either case and "/" as "\".
bool same_board_folder(std::string_view a, std::string_view b);

}  // namespace quorvane

#endif  // QUORVANE_HISTORY_NIGHT_H_
