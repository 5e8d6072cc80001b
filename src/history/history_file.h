// history.dat, quorvane's own file of the period lists' history: its bytes, read into a
// History whatever they are, and written from one.
//
// All numbers little-endian; a date is a year (16 bits), a month and a day (8 bits). What
// version 2 added is marked (2): a history of version 1, the first release's, is read
// as well, and written as version 2.
//   magic        8 bytes "QVHIST" 0x1A 0x00
//   version      16 bits, 2
//   size         32 bits, the whole file's
//   check        (2) 32 bits: the check value (base/check_value.h) of every byte after it
//   periods      8 bits, at most 3
//   users        32 bits
//   board        (2) 1 when the board's folder follows, else 0; the folder as
//   config.cfg's
//                PATH names it: its length (16 bits) and its bytes (no NUL or LF)
//   each user    name length (8 bits, 1 to 30), the name (no NUL), the position of its
//                record in users.dat (32 bits); in file order, the positions rising and
//                no two names the same but for the case of A-Z
//   each period  kind (8 bits: 0 week, 1 month, 2 year; each at most once), the
//                period's first and last day, the day its baseline was taken (within
//                the period), (2) the day of the last run that showed it (from the
//                baseline's day to the period's last); for each user its baseline:
//                uploads, upload_k, downloads (within 16 bits), download_k, calls, posts
//                (32 bits each, signed); 1 when a finished period follows, else 0
//   finished     its first and last day (before the baseline's day); rankings (8 bits,
//                at most 16), each with its places (8 bits, at most 99) and numbers a
//                place (8 bits, at most 8; 0 where there are no places), each place a
//                name length (8 bits, at most 30), the name as the screens print it (no
//                control byte, no "|") and its numbers (64 bits each, signed); totals
//                (8 bits, at most 64) and the totals (64 bits each, signed)
// In version 1 the last run's day of every period is the latest of their baselines'
// days: its runs wrote every kind that they showed.
#ifndef QUORVANE_HISTORY_HISTORY_FILE_H_
#define QUORVANE_HISTORY_HISTORY_FILE_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "history/history.h"

namespace quorvane {

constexpr uint16_t kHistoryVersion = 2;
constexpr std::size_t kMostRankings = 16;
constexpr std::size_t kMostPlaces = 99;
constexpr std::size_t kMostNumbers = 8;
constexpr std::size_t kMostTotals = 64;

// What reading a history found.
enum class HistoryVerdict {
  fine,
  cut_short,        // the beginning of a history, or of its magic, without its end
  not_a_history,    // another program's file
  from_the_future,  // a history of a later version of quorvane
  makes_no_sense,   // a history whose counts, names, days or periods do not hold together
  damaged,          // its check value is not that of its bytes
  strange_names,    // a name of its kept standings that no run writes: a control byte or
                    // "|"
};

struct HistoryRead {
  HistoryVerdict verdict = HistoryVerdict::fine;
  History history;  // empty unless fine
};

// Reads any bytes without failing, taking no more memory than their size warrants.
HistoryRead read_history(std::string_view bytes);

// The bytes of a history within the limits above, which read_history reads back as it
// is: of the latest version.
std::string history_bytes(const History& history);

// Where the check value stands in a history of the latest version, and the bytes it
// is taken of: those from kCheckedFrom to the end.
constexpr std::size_t kCheckAt = 14;
constexpr std::size_t kCheckedFrom = kCheckAt + 4;

// The longest board folder that a history keeps.
constexpr std::size_t kLongestBoardFolder = 0xFFFF;
// True for a folder that a history can keep: one of config.cfg's PATHs always is, as no
// setting holds a NUL or a line end, and no system takes a name as long.
bool keeps_as_board_folder(std::string_view folder);

}  // namespace quorvane

#endif  // QUORVANE_HISTORY_HISTORY_FILE_H_
