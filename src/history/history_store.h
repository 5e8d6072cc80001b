// history.dat on the disk, as a run reads and writes it: read only when it is a plain
// file of its own name, set aside as history.bad when it cannot be used, and replaced
// whole, never torn.
#ifndef QUORVANE_HISTORY_HISTORY_STORE_H_
#define QUORVANE_HISTORY_HISTORY_STORE_H_

#include <optional>
#include <string>

#include "base/error.h"
#include "disk/disk.h"
#include "history/history.h"

namespace quorvane {

// Why a history.dat that stands there cannot be used.
enum class BadHistory {
  unreadable,       // a file that cannot be read
  cut_short,        // the beginning of a history without its end
  not_a_history,    // another program's file
  from_the_future,  // a history of a later version of quorvane
  makes_no_sense,   // its counts, names, days or periods do not hold together
  link,             // a link, which the run never reads through
  folder,
  not_plain,  // a pipe, a device or a socket
};

// What a run finds at history.dat: nothing there (its period lists start today), a
// history, or why the one there cannot be used.
struct StoredHistory {
  std::optional<History> history;
  std::optional<BadHistory> bad;
};

// Reads history.dat as a run does, without changing anything.
StoredHistory read_stored_history(Disk& disk);

// Keeps the history.dat that cannot be used as history.bad, in place of an older one
// (a link there is replaced, never written through), so that history.dat is free for
// the new history: false when it could not be moved, and both are as they were.
bool set_bad_history_aside(Disk& disk);

// The history a run goes on from: the one read, or none (a first run, or a bad one set
// aside, of which the run warns with `warning`, whose period lists start again today).
struct RunHistory {
  std::optional<History> history;
  std::string warning;  // empty, or the warning's line
};

// Reads history.dat as a run does, and sets a bad one aside as history.bad.
RunHistory start_run_history(Disk& disk);

// Replaces history.dat whole with the history, through a new file moved into place, or
// writes nothing: the old one is kept on any failure, which the error names.
Status write_stored_history(Disk& disk, const History& history);

}  // namespace quorvane

#endif  // QUORVANE_HISTORY_HISTORY_STORE_H_
