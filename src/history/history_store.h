// history.dat on the disk, as a run reads and writes it: read only when it is a plain
// file of its own name, set aside as history.bad when it cannot be used (only the very
// file judged, and never over it where it cannot be kept), and replaced whole, never
// torn.
#ifndef QUORVANE_HISTORY_HISTORY_STORE_H_
#define QUORVANE_HISTORY_HISTORY_STORE_H_

#include <cstdint>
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
  damaged,          // its check value is not that of its bytes
  strange_names,    // a kept name with a control byte or "|", which no run writes
  another_board,    // most of the users it follows are not on the board
  link,             // a link, which the run never reads through
  folder,
  not_plain,  // a pipe, a device or a socket
};

// Why a history.dat that stands there could not be read tonight, which does not make it
// bad: it is left as it is.
enum class UnreadHistory {
  held_open,  // another program holds it open without sharing, all the while (Windows)
  too_big,    // its bytes do not fit in the memory that the run can have
};

// What a run finds at history.dat: nothing there (its period lists start today), a
// history, why the one there cannot be used, or why it could not be read.
struct StoredHistory {
  std::optional<History> history;
  std::optional<BadHistory> bad;
  std::optional<UnreadHistory> unread;
  // What stood there, and for a bad file its size and the check value of its bytes:
  // what tells, before it is set aside, that it is still the one that was judged.
  AtName at = AtName::nothing;
  uint64_t size = 0;
  uint32_t check = 0;
};

// Reads history.dat as a run does, without changing anything.
StoredHistory read_stored_history(Disk& disk);

// What kept a bad history.dat from being kept as history.bad.
enum class AsideStop {
  none,       // it is kept there
  changed,    // history.dat is no longer the one judged: another run has been at it
  folder,     // a folder stands at history.bad
  not_plain,  // something that is no plain file stands there, which is not replaced
  held,       // the history.bad there is not replaced: held open, or refused
  link,       // history.dat is a link, which Windows moves only as what it leads to
  refused,    // the system refused to move it
};

// Keeps the bad history.dat that `judged` found as history.bad, in place of an older
// one (a link there is replaced, never written through), so that history.dat is free
// for the new history; only when it is still what was judged. Where it cannot be kept,
// both are as they were.
AsideStop set_bad_history_aside(Disk& disk, const StoredHistory& judged);

// What set_bad_history_aside would meet as things stand, found without changing
// anything: the checker's look.
AsideStop bad_history_aside_outlook(Disk& disk);

// Replaces history.dat whole with the history, through a new file moved into place, or
// writes nothing: the old one is kept on any failure, which the error names, and
// `old_kept` tells whether a good one stands there.
Status write_stored_history(Disk& disk, const History& history, bool old_kept = true);

}  // namespace quorvane

#endif  // QUORVANE_HISTORY_HISTORY_STORE_H_
