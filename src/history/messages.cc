// The texts of the messages about history.dat and the period lists.
#include "history/messages.h"

#include "base/joined.h"
#include "board/files.h"

namespace quorvane {

namespace {

// What kept history.dat from being replaced, as the line after its stop says it.
std::string history_in_the_way(const Written& written) {
  switch (written.stop) {
    case WriteStop::no_room:
      return "The disk is full.";
    case WriteStop::read_only:
      return "It is read-only.";
    case WriteStop::no_new_file:
      return "Quorvane's folder takes no new files.";
    case WriteStop::long_name:
      return "The name of its new file is longer than the system takes.";
    case WriteStop::move_refused:
    case WriteStop::held_open:
      return "Another program holds it, or the folder lets no one replace it.";
    case WriteStop::group_lost:
      return "Its new file could not keep the old one's group.";
    case WriteStop::not_plain:
      return "It is no plain file (a folder, a pipe or a device).";
    default:
      return "The system refused the new file.";
  }
}

}  // namespace

Error history_not_written(const Written& written) {
  const std::string name = history_file_name();
  return Error(Cause::history_not_written,
               "\n\nError creating " + name + "\n " + history_in_the_way(written) +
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

std::string padded(int32_t number, std::size_t digits) {
  std::string text = std::to_string(number);
  if (text.size() < digits) text.insert(0, digits - text.size(), '0');
  return text;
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
  return padded(day.year, 4) + "-" + padded(day.month, 2) + "-" + padded(day.day, 2);
}

}  // namespace quorvane
