// This run's users as the period lists follow them, from users.dat: every record with a
// name, its counters, and whether the stock rankings rank it.
#ifndef QUORVANE_HISTORY_BOARD_RECORDS_H_
#define QUORVANE_HISTORY_BOARD_RECORDS_H_

#include "base/error.h"
#include "disk/disk.h"
#include "history/followed_users.h"
#include "settings/settings.h"
#include "users/rankings.h"

namespace quorvane {

// A user's six counters in the order the history keeps them.
Counters history_counters(const UserCounters& user);

// One pass over users.dat, as a run reads it (counted first, then record by record),
// giving every record with a name; `name_bytes` is room for the names to reserve (what
// a run expects from its history). The error is the run's for users.dat.
Result<BoardRecords> read_board_records(Disk& disk, const Settings& settings,
                                        std::size_t name_bytes = 0);

}  // namespace quorvane

#endif  // QUORVANE_HISTORY_BOARD_RECORDS_H_
