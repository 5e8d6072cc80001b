// The texts of the messages about history.dat and the period lists.
#include "history/messages.h"

#include "base/ascii.h"
#include "base/joined.h"
#include "board/files.h"
#include "board/write_stops.h"
#include "settings/config.h"
#include "templates/dates.h"

namespace quorvane {

// Builds the words of each message about history.dat and returns them as one string; nothing here
// reads the disk, prints or decides which message applies. Helpers turn an enum value into a
// phrase, and the message functions join such phrases with file names, days and the closing line
// end. A phrase carries no stop or line end of its own, so a change to its grammar shows in each
// sentence that takes it in. The folders named in the messages go through without_control_bytes
// before they are joined.
Error history_not_written(const Written& written, bool old_kept) {
  return Error(Cause::history_not_written,
               joined({"\n\nError creating ", history_file_name(), "\n ",
                       write_stop_words(written, WrittenFile::history),
                       old_kept ? " The old history.dat is kept, and the next run counts "
                                  "the periods from it.\n"
                                : " No history.dat stands, and the next run starts the "
                                  "period lists again.\n"}));
}

namespace {

// Each phrase goes straight after the file name and has no stop, since bad_history_warning goes on
// with either " (kept as" or ", and cannot be kept as".
std::string bad_history_words(const HistoryFault& fault) {
  switch (fault.bad) {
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
    case BadHistory::damaged:
      return "is damaged: its check value is not that of its bytes";
    case BadHistory::strange_names:
      return "keeps a name with a control byte or a \"|\", which quorvane never writes";
    case BadHistory::another_board:
      // With 3 gone of 4 followed and no folder this gives "is another board's: 3 of the 4 users
      // it follows are not in" and the users file's name. A folder adds ", taken at" and its name
      // before the colon.
      return joined({"is another board's", fault.taken_at.empty() ? "" : ", taken at ",
                     without_control_bytes(fault.taken_at), ": ",
                     std::to_string(fault.gone), " of the ",
                     std::to_string(fault.followed), " users it follows are not in ",
                     kUsersFileName});
    case BadHistory::link:
      return "is a link";
    case BadHistory::folder:
      return "is a folder";
    case BadHistory::not_plain:
      return "is no plain file";
  }
  // Reached for a value that no case names. With no default in the switch, a compiler that warns
  // of unhandled enumerators can point here when one is added.
  return "";
}

// Why a bad history.dat could not be kept as history.bad, and what to do about it.
struct AsideWords {
  // A clause for after a colon; the caller adds the full stop. Both views point at string
  // literals, so they outlive the struct.
  std::string_view why;
  // An order to the sysop that must read well before " before the next run".
  std::string_view what_to_do;
};

AsideWords aside_words(AsideStop aside) {
  switch (aside) {
    case AsideStop::folder:
      return {"a folder stands at that name", "remove or rename that folder"};
    case AsideStop::not_plain:
      return {"something that is no plain file stands at that name", "remove it"};
    case AsideStop::held:
      return {
          "the history.bad there cannot be replaced (another program may hold it "
          "open)",
          "close that program, or remove history.bad"};
    case AsideStop::link:
      return {"it is a link, which Windows moves only as what it leads to",
              "remove the link (what it leads to stays)"};
    // These three share the general answer below. bad_history_warning has dealt with `none` before
    // it asks, and night_history turns `changed` into `refused` before it words the warning.
    case AsideStop::none:
    case AsideStop::changed:
    case AsideStop::refused:
      break;
  }
  return {"the system refused to move it", "move it away yourself"};
}

// A history.dat that stays as it was tonight.
constexpr std::string_view kLeft =
    " It is left as it is, the period bulletins keep their screens, and no history is "
    "written tonight";

// The lines of config.cfg that show a kind: "Set WEEK or Set LASTWEEK".
std::string kind_lines(PeriodKind kind) {
  // A year leaves the switch for the last return, so each path gives a kind without a default
  // case.
  const auto of = [](PeriodKind kind, bool last) {
    switch (kind) {
      case PeriodKind::week:
        return last ? BulletinKind::last_week : BulletinKind::week;
      case PeriodKind::month:
        return last ? BulletinKind::last_month : BulletinKind::month;
      case PeriodKind::year:
        break;
    }
    return last ? BulletinKind::last_year : BulletinKind::year;
  };
  return joined(
      {bulletin_key_text(of(kind, false)), " or ", bulletin_key_text(of(kind, true))});
}

}  // namespace

std::string bad_history_warning(const HistoryFault& fault, AsideStop aside) {
  if (aside == AsideStop::none)
    return joined({"Warning: ", kHistoryFileName, " ", bad_history_words(fault),
                   " (kept as ", kBadHistoryFileName,
                   "); the period lists start again today\n"});
  const AsideWords words = aside_words(aside);
  // kLeft begins with a space and ends without a stop, so it fits between the "." after the reason
  // and the "; " before the advice.
  return joined({"Warning: ", kHistoryFileName, " ", bad_history_words(fault),
                 ", and cannot be kept as ", kBadHistoryFileName, ": ", words.why, ".",
                 kLeft, "; ", words.what_to_do, " before the next run\n"});
}

// Both conditions test for held_open alone, so a further enumerator would be told as too big until
// both are changed. Only the too-big text ends with advice, as the file will not shrink by itself,
// while a program that holds it may let go.
std::string unread_history_warning(UnreadHistory unread) {
  return joined(
      {"Warning: ", kHistoryFileName,
       unread == UnreadHistory::held_open
           ? " cannot be read: another program (a backup, an editor) holds it open."
           : " is too big for the memory that quorvane can have here.",
       kLeft,
       unread == UnreadHistory::held_open
           ? "\n"
           : "; if it is no history of this board's, move it away, and the period lists "
             "start again\n"});
}

// The night that gives this warning goes on with an empty history, so the counts begin today
// unless the backup is put back.
std::string missing_history_warning(std::string_view screen) {
  return joined({"Warning: there is no ", kHistoryFileName, ", though ", screen,
                 " stands from an earlier run: the period lists start again today; to go "
                 "on from their counts, put back ",
                 kHistoryFileName, " from the board's backup before the next run\n"});
}

// Has no "Warning: " in front, unlike the other lines, because a first run is nothing amiss.
std::string first_history_notice() {
  return joined({"The period lists start today: ", kHistoryFileName,
                 " keeps their counts from now on.\n"});
}

std::string moved_board_warning(std::string_view taken_at, std::string_view path) {
  return joined({"Warning: ", kHistoryFileName, " was taken at ",
                 without_control_bytes(taken_at), ", and config.cfg's PATH is now ",
                 without_control_bytes(path),
                 "; the users it follows are this board's, so the period lists go on "
                 "from it\n"});
}

// `kept_until` is the last day on which the counts are still held: a week last shown on 2027-03-01
// is held on 2027-03-15 and dropped on 2027-03-16.
std::string held_kind_warning(PeriodKind kind, const Date& kept_until) {
  return joined({"Warning: no line of config.cfg shows the ", period_word(kind), " that ",
                 kHistoryFileName, " keeps (", kind_lines(kind),
                 "); its counts are kept as they are until ", day_text(kept_until),
                 ", and dropped after that\n"});
}

// `last_run` is the last run that showed this kind, which can be older than the board's last run.
std::string dropped_kind_warning(PeriodKind kind, const Date& last_run) {
  return joined({"Warning: no line of config.cfg has shown the ", period_word(kind),
                 " that ", kHistoryFileName, " kept since ", day_text(last_run),
                 "; its counts and last standings are dropped, and a ", kind_lines(kind),
                 " line starts them anew\n"});
}

std::string no_date_warning() {
  return joined({"Warning: the machine's clock tells no date; the period bulletins and ",
                 kHistoryFileName, " are left as they are\n"});
}

std::string clock_behind_history_warning(const Date& today, const PeriodHistory& period) {
  // Today must lie before the baseline for this to be positive: a baseline of 2027-03-11 and a
  // today of 2027-03-09 give 2, told as "2 days".
  const auto behind =
      static_cast<int32_t>(day_number(period.baseline_day) - day_number(today));
  return joined({"Warning: today, ", day_text(today), ", is ", std::to_string(behind),
                 behind == 1 ? " day" : " days", " behind ", kHistoryFileName, ", whose ",
                 period_word(period.kind), " (", day_text(period.period.first), " to ",
                 day_text(period.period.last), ") counts from ",
                 day_text(period.baseline_day),
                 ": nothing rolls back, its lists count from that day, and ",
                 kHistoryFileName, " is left as it is\n"});
}

// Returns views of literals, which stay valid for the whole run.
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

// The format is fixed, so config.cfg's DATES does not change how the messages write a day.
std::string day_text(const Date& day) {
  return date_text(day, DateFormat::iso);
}

}  // namespace quorvane
