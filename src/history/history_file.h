// history.dat, quorvane's own file of the period lists' history: its bytes, read into a
// History whatever they are, and written from one.
//
// All numbers little-endian; a date is a year (16 bits), a month and a day (8 bits).
//   magic        8 bytes "QVHIST" 0x1A 0x00
//   version      16 bits, 1
//   size         32 bits, the whole file's
//   periods      8 bits, at most 3
//   users        32 bits
//   each user    name length (8 bits, 1 to 30), the name (no NUL), the position of its
//                record in users.dat (32 bits); in file order, the positions rising and
//                no two names the same but for the case of A-Z
//   each period  kind (8 bits: 0 week, 1 month, 2 year; each at most once), the
//                period's first and last day, the day its baseline was taken (within
//                the period); for each user its baseline: uploads, upload_k,
//                downloads (within 16 bits), download_k, calls, posts (32 bits each,
//                signed); 1 when a finished period follows, else 0
//   finished     its first and last day (before the baseline's day); rankings (8 bits,
//                at most 16), each with its places (8 bits, at most 99) and numbers a
//                place (8 bits, at most 8; 0 where there are no places), each place a
//                name length (8 bits, at most 30), the name and its numbers (64 bits
//                each, signed); totals (8 bits, at most 64) and the totals (64 bits each,
//                signed)
#ifndef QUORVANE_HISTORY_HISTORY_FILE_H_
#define QUORVANE_HISTORY_HISTORY_FILE_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "history/history.h"

namespace quorvane {

constexpr uint16_t kHistoryVersion = 1;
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
};

struct HistoryRead {
  HistoryVerdict verdict = HistoryVerdict::fine;
  History history;  // empty unless fine
};

// Reads any bytes without failing, taking no more memory than their size warrants.
HistoryRead read_history(std::string_view bytes);

// The bytes of a history within the limits above, which read_history reads back as it
// is.
std::string history_bytes(const History& history);

}  // namespace quorvane

#endif  // QUORVANE_HISTORY_HISTORY_FILE_H_
