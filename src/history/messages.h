// What a run says about history.dat and the period lists: the stop when history.dat
// cannot be replaced, and the warnings when the run goes on. Every message ends with its
// line end.
#ifndef QUORVANE_HISTORY_MESSAGES_H_
#define QUORVANE_HISTORY_MESSAGES_H_

#include <string>
#include <string_view>

#include "base/date.h"
#include "base/error.h"
#include "history/calendar.h"
#include "history/history_store.h"
#include "platform/file_facts.h"

namespace quorvane {

// history.dat could not be replaced, with a line for what stood in the way.
Error history_not_written(const Written& written);

// history.dat could not be used, and was kept as history.bad (or could not be).
std::string bad_history_warning(BadHistory bad, bool kept_as_bad);
// Today lies before the period that history.dat holds for a kind: nothing rolls back.
std::string clock_behind_history_warning(const Date& today, PeriodKind kind,
                                         const Period& period);
// The machine's clock tells no day: the period bulletins cannot be made.
std::string no_date_warning();
// A period kind as the messages name it: "week", "month" or "year".
std::string_view period_word(PeriodKind kind);
// A day as the messages give it: YYYY-MM-DD.
std::string day_text(const Date& day);

}  // namespace quorvane

#endif  // QUORVANE_HISTORY_MESSAGES_H_
