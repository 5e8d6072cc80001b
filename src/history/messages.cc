// The texts of the messages about history.dat and the period lists.
#include "history/messages.h"

#include "base/joined.h"
#include "board/files.h"
#include "board/write_stops.h"
#include "templates/dates.h"

namespace quorvane {

Error history_not_written(const Written& written) {
  const std::string name = history_file_name();
  return Error(Cause::history_not_written,
               "\n\nError creating " + name + "\n " + write_stop_words(written, WrittenFile::history) +
                   " The old " + std::string(kHistoryFileName) +
                   " is kept, and the next run counts the periods from it.\n");
}

namespace {

std::string bad_history_words(BadHistory bad) {
  switch (bad) {
    case BadHistory::unreadable:
      return "cannot be read";
    case BadHistory::cut_short:
      return "is cut short";
    case BadHistory::not_a_history:
      return "is another program's file";
    case BadHistory::from_the_future:
      return "is from a later version of Quorvane";
    case BadHistory::makes_no_sense:
      return "makes no sense";
    case BadHistory::link:
      return "is a link";
    case BadHistory::folder:
      return "is a folder";
    case BadHistory::not_plain:
      return "is no plain file";
  }
  return "";
}

}  // namespace

std::string bad_history_warning(BadHistory bad, bool kept_as_bad) {
  return joined({"Warning: ", kHistoryFileName, " ", bad_history_words(bad),
                 kept_as_bad ? " (kept as " : " (it could not be kept as ",
                 kBadHistoryFileName, "); the period lists start again today\n"});
}

std::string no_date_warning() {
  return joined({"Warning: the machine's clock tells no date; the period bulletins and ",
                 kHistoryFileName, " are left as they are\n"});
}

std::string clock_behind_history_warning(const Date& today, PeriodKind kind,
                                         const Period& period) {
  return joined({"Warning: today, ", day_text(today), ", lies before the ",
                 period_word(kind), " that ", kHistoryFileName, " holds (",
                 day_text(period.first), " to ", day_text(period.last),
                 "); its lists count from that ", period_word(kind), "'s start, and ",
                 kHistoryFileName, " is left as it is\n"});
}

std::string_view period_word(PeriodKind kind) {
  switch (kind) {
    case PeriodKind::week:
      return "week";
    case PeriodKind::month:
      return "month";
    case PeriodKind::year:
      break;
  }
  return "year";
}

std::string day_text(const Date& day) {
  return date_text(day, DateFormat::iso);
}

}  // namespace quorvane
