// What a run says about history.dat and the period lists: the stop when history.dat
// cannot be replaced, and the warnings and the notice when the run goes on. Every
// message ends with its line end.
#ifndef QUORVANE_HISTORY_MESSAGES_H_
#define QUORVANE_HISTORY_MESSAGES_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "base/date.h"
#include "base/error.h"
#include "history/calendar.h"
#include "history/history.h"
#include "history/history_store.h"
#include "platform/file_facts.h"

namespace quorvane {

// history.dat could not be replaced, with a line for what stood in the way; `old_kept`:
// a good history.dat stands there, which the next run goes on from.
Error history_not_written(const Written& written, bool old_kept = true);

// Why a history.dat cannot be used, with what tells another board's.
struct HistoryFault {
  BadHistory bad = BadHistory::makes_no_sense;
  // For another_board: the users it follows that are not on the board, of how many, and
  // the folder it was taken at where config.cfg's PATH now names another (else empty).
  std::size_t gone = 0;
  std::size_t followed = 0;
  std::string taken_at = {};
};

// history.dat could not be used: kept as history.bad and the period lists start again
// (`aside` none), or left as it is where it could not be kept.
std::string bad_history_warning(const HistoryFault& fault, AsideStop aside);
// history.dat could not be read tonight, and is left as it is.
std::string unread_history_warning(UnreadHistory unread);
// No history.dat, though `screen` (text\ and its name) stands from an earlier run.
std::string missing_history_warning(std::string_view screen);
// The very first run with a period bulletin.
std::string first_history_notice();
// history.dat was taken at another folder of the board, whose users it follows.
std::string moved_board_warning(std::string_view taken_at, std::string_view path);
// A kind that history.dat keeps and that no line of config.cfg shows tonight: kept
// until `kept_until`, or dropped where that day has passed.
std::string held_kind_warning(PeriodKind kind, const Date& kept_until);
std::string dropped_kind_warning(PeriodKind kind, const Date& last_run);
// Today lies before the baseline of a kind that history.dat holds: nothing rolls back.
std::string clock_behind_history_warning(const Date& today, const PeriodHistory& period);
// The machine's clock tells no day: the period bulletins cannot be made.
std::string no_date_warning();
// A period kind as the messages name it: "week", "month" or "year".
std::string_view period_word(PeriodKind kind);
// A day as the messages give it: YYYY-MM-DD.
std::string day_text(const Date& day);

}  // namespace quorvane

#endif  // QUORVANE_HISTORY_MESSAGES_H_
