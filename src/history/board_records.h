// This run's users as the period lists follow them, from users.dat: every record with a
// name, its counters, and whether the stock rankings rank it.
#ifndef QUORVANE_HISTORY_BOARD_RECORDS_H_
#define QUORVANE_HISTORY_BOARD_RECORDS_H_

#include "base/error.h"
#include "disk/disk.h"
#include "history/followed_users.h"
#include "history/history.h"
#include "settings/settings.h"
#include "users/user_file.h"

namespace quorvane {

// A user's six counters in the order the history keeps them.
Counters history_counters(const UserCounters& user);

// Adds to `board` each record of a pass that has a name: what a run's pass over
// users.dat is told with, so that the period lists need no pass of their own.
RecordVisitor board_records_visitor(BoardRecords& board);

// Room in `board` for about as many users as the history follows and a few more, with
// names as long as its are on average, so that neither grows by doubling.
void reserve_for_history(BoardRecords& board, const History& history);

// A pass over users.dat of its own, as a run makes it, for the checker; `name_bytes` is
// room for the names to reserve. The error is the run's for users.dat.
Result<BoardRecords> read_board_records(Disk& disk, const Settings& settings,
                                        std::size_t name_bytes = 0);

}  // namespace quorvane

#endif  // QUORVANE_HISTORY_BOARD_RECORDS_H_
