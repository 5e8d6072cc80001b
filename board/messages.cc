// The texts of a run's messages.
#include "board/messages.h"

#include <cstdint>

#include "base/joined.h"
#include "platform/platform.h"
#include "settings/config.h"

namespace quorvane {

Error started_elsewhere(const std::string& own_folder,
                        const std::string& current_folder) {
  // On Windows a plain CD does not leave the current drive; /D makes the advised command work when
  // the two folders are on different drives.
  const std::string change = separator() == '\\' ? "CD /D " : "cd ";
  return Error(Cause::started_elsewhere,
               "Quorvane's files are in " + own_folder + ", not in " + current_folder +
                   ": start it from its own folder (" + change + own_folder + ").\n");
}

// The leading line ends set the message apart from what is on the console already; stop_headline
// takes them off again.
Error config_not_created(const std::string& config_name) {
  return Error(Cause::config_not_created, "\n\nError Creating: " + config_name + "\n");
}

Error config_unreadable(const std::string& config_name) {
  return Error(Cause::config_unreadable,
               "Couldn't Open Config File For Reading:\n " + config_name + "\n");
}

// The version goes through without_control_bytes, so that odd bytes in it show as "?" and do not
// act on the console.
Error board_too_new(std::string_view version) {
  return Error(Cause::board_too_new,
               "Mystic " + without_control_bytes(version) +
                   " board: its Users.dat has a layout that Quorvane cannot read (it "
                   "reads Mystic " +
                   std::string(kReadableMysticVersions) + ").\n");
}

// The file is named on a line of its own, as formed from PATH: the night's log then
// tells a wrong PATH from a file that is there but cannot be read.
Error users_unreadable(const std::string& users_name) {
  return Error(Cause::users_unreadable,
               "Unable to read/open Users.dat!\n " + users_name + "\n");
}

// The first line's "ERROR!!!!! " and its closing colon are what stop_headline cuts off, so a
// change to this wording has to be matched there.
Error template_unreadable(const ScreenDescriptor& screen) {
  return Error(Cause::template_unreadable,
               "ERROR!!!!! Can't Open " + std::string(screen.art) +
                   " Template For Reading:\n " + template_file_name(screen) + "\n");
}

// The plain form of the message. The overload that also takes a Written builds on it and adds the
// reason.
Error screen_not_written(const ScreenDescriptor& screen, const Settings& settings) {
  return Error(Cause::screen_not_written, "\n\nError creating " +
                                              std::string(screen.art) + " " +
                                              screen_file_name(screen, settings) + "\n");
}

namespace {

// What stood in the way of a screen, as the line after its stop says it; empty where
// the stop says all there is to say.
std::string in_the_way(const Written& written) {
  // The stops without words of their own end in the default and give an empty text, which
  // screen_not_written takes as a sign to keep to its plain message. A new WriteStop therefore
  // compiles without words, but is then told without a reason.
  switch (written.stop) {
    case WriteStop::nothing_there:
      return "There is no old screen to write over, and the text folder takes no new "
             "files.";
    case WriteStop::link:
      return "It is a link, and a screen written where it stands is never written "
             "through a link.";
    case WriteStop::second_name:
      return "It has a second name (a hard link), and a screen written where it stands "
             "is never written over one.";
    case WriteStop::not_plain:
      return "It is no plain file (a folder, a pipe or a device).";
    case WriteStop::own_file:
      return "It is " + written.own_file +
             " under another name, and no screen is ever written over that file.";
    case WriteStop::held_open:
      return "Another program (the board, for a caller viewing it) holds it open and "
             "lets no one write it.";
    case WriteStop::long_name:
      return "The name of its new file is longer than the system takes: move the "
             "board to a folder with a shorter name.";
    default:
      return "";
  }
}

}  // namespace

// The plain message already ends its line, so the blank before the reason indents it as a second
// line, as in "Error creating ..." and below it " It is a link, ...".
Error screen_not_written(const ScreenDescriptor& screen, const Settings& settings,
                         const Written& written) {
  const std::string why = in_the_way(written);
  if (why.empty()) return screen_not_written(screen, settings);
  return Error(Cause::screen_not_written,
               screen_not_written(screen, settings).message() + " " + why + "\n");
}

namespace {

// What kept history.dat from being replaced, as the line after its stop says it.
std::string history_in_the_way(const Written& written) {
  // Unlike in_the_way, this has words for every stop, the default included, so history_not_written
  // can put the reason in without testing for an empty text.
  switch (written.stop) {
    case WriteStop::no_room:
      return "The disk is full.";
    case WriteStop::read_only:
      return "It is read-only.";
    case WriteStop::no_new_file:
      return "Quorvane's folder takes no new files.";
    case WriteStop::long_name:
      return "The name of its new file is longer than the system takes.";
    // The two stops share one text that names both possible reasons, a program holding the file
    // and a folder that refuses the change.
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

// The reason and the note on the old file share the indented second line. A full disk gives " The
// disk is full. The old ... is kept, ...".
Error history_not_written(const Written& written) {
  const std::string name = history_file_name();
  return Error(Cause::history_not_written,
               "\n\nError creating " + name + "\n " + history_in_the_way(written) +
                   " The old " + std::string(kHistoryFileName) +
                   " is kept, and the next run counts the periods from it.\n");
}

// Gives a phrase and not a whole line, for use inside other messages. The name comes from the
// config file, so its control bytes are replaced before it is quoted.
std::string bulletin_line_words(const AddedBulletin& bulletin) {
  return joined({"config.cfg's line ", std::to_string(bulletin.line), " (",
                 bulletin_key_text(bulletin.kind), " \"",
                 echo(without_control_bytes(bulletin.name)), "\")"});
}

// Carries neither "Warning: " nor a line end, unlike the warnings further down; whoever prints it
// has to add what the place needs.
std::string older_screen_note(const AddedBulletin& bulletin,
                              std::string_view screen_name) {
  return joined({without_control_bytes(screen_name),
                 " stands already and is older than quorvane's own screens there: the "
                 "bulletin of ",
                 bulletin_line_words(bulletin),
                 " replaces it in the next run; if it is one of the board's own display "
                 "files, keep a copy and give the bulletin another name"});
}

// Each text follows "Bad bulletin in ...:" as a clause without a full stop, which
// bad_bulletin_name adds. other_line matters only for other_bulletin; for the other problems its
// value is ignored.
std::string bulletin_problem_words(BulletinNameProblem problem, std::size_t other_line) {
  switch (problem) {
    case BulletinNameProblem::empty:
      return "it gives no name in double quotes";
    case BulletinNameProblem::control_byte:
      return "its name holds a control byte";
    case BulletinNameProblem::folder:
      return "its name holds a folder; a bulletin's template is a file of quorvane's "
             "own folder, named without one";
    case BulletinNameProblem::drive:
      return "its name holds a \":\"; a bulletin's template is a file of quorvane's "
             "own folder, named without a drive";
    case BulletinNameProblem::dots:
      return "its name is a folder's (\".\" or \"..\"), not a file's";
    case BulletinNameProblem::trailing:
      return "its name ends with a dot or a blank, which Windows drops from a file's "
             "name";
    case BulletinNameProblem::device:
      return "its name is a device's on Windows, not a file's";
    case BulletinNameProblem::own_file:
      return "it is one of quorvane's own files (config.cfg, the stock templates and "
             "their twins), or its twin is";
    case BulletinNameProblem::stock_screen:
      return "its screen would be one of the stock screens (topstat1.ans, topstat2.ans "
             "and their twins in the text folder)";
    case BulletinNameProblem::other_bulletin:
      return joined({"its screen, or its twin's, is also the bulletin's of line ",
                     std::to_string(other_line)});
  }
  // Reached only by a value that is none of the cases above; the switch has no default, so that a
  // compiler can warn when a new problem is left out.
  return "";
}

// Builds a message of two lines: the first says where the bulletin stands in config.cfg, the
// second, indented by a blank, what is wrong with its name.
Error bad_bulletin_name(const AddedBulletin& bulletin, BulletinNameProblem problem,
                        std::size_t other_line) {
  return Error(
      Cause::bad_bulletin_name,
      joined({"Bad bulletin in ", bulletin_line_words(bulletin), ":\n ",
              bulletin_problem_words(problem, other_line), ". Nothing was written.\n"}));
}

// Keeps the cause of the error it is given, so that code which goes by the cause treats it as
// before, and adds one sentence that names the bulletin. The blank in front indents that sentence
// when the message before it ends its line.
Error bulletin_failed(const Error& error, const AddedBulletin& bulletin) {
  return Error(error.cause(), joined({error.message(), " This is the bulletin of ",
                                      bulletin_line_words(bulletin), ".\n"}));
}

// The two memory errors have causes of their own, and ends_with_line_end in the run adds nothing
// after them: the line end has to be part of the text here.
Error no_memory_for_screen() {
  return Error(Cause::no_memory_for_screen, "Malloc Failed For Holding Parsed ANSI\n");
}

Error no_memory() {
  return Error(Cause::no_memory, "You do not have enough memory for this program!\n");
}

// Cuts an error down to one line without its dressing. "\n\nError Creating: config.cfg\n" becomes
// "Error Creating: config.cfg": the line ends in front go first, as the text would otherwise be
// cut at the first of them and come out empty.
std::string stop_headline(const Error& error) {
  std::string_view text = error.message();
  while (!text.empty() && text.front() == '\n') text.remove_prefix(1);
  // Without a line end find gives npos, and substr then keeps the whole text.
  text = text.substr(0, text.find('\n'));
  constexpr std::string_view kCry = "ERROR!!!!! ";
  if (text.substr(0, kCry.size()) == kCry) text.remove_prefix(kCry.size());
  // Only a colon at the very end goes, the one that led on to a file name on the next line:
  // "Couldn't Open Config File For Reading:" loses it, while a colon inside the line stays.
  if (!text.empty() && text.back() == ':') text.remove_suffix(1);
  return std::string(text);
}

std::string config_warning(std::string_view finding) {
  return "Warning: " + without_control_bytes(finding) + "\n";
}

std::string unreadable_board_data_warning() {
  return "Warning: mystic.dat cannot be read; the board's version is not checked\n";
}

std::string part_record_warning(std::size_t bytes) {
  return "Warning: users.dat ends in a part record of " + std::to_string(bytes) +
         " bytes; is it a Mystic 1.07 user file?\n";
}

std::string utf8_template_warning(const ScreenDescriptor& screen) {
  return "Warning: " + std::string(screen.template_name) +
         " is saved as UTF-8; save it as CP437 (DOS) text\n";
}

// The caller says through whole_template whether the template was one chunk; chunk_size is then
// left out of the text. With 2 tokens left and size 150 the line reads "2 tokens" and "at chunk
// size 150".
std::string tokens_left_warning(const ScreenDescriptor& screen, int32_t chunk_size,
                                bool whole_template, int tokens_left) {
  return "Warning: " + std::string(screen.template_name) + " leaves " +
         std::to_string(tokens_left) + (tokens_left == 1 ? " token" : " tokens") +
         " on " + screen_in_text_folder(screen) +
         (whole_template ? std::string(" with the whole template as one chunk")
                         : " at chunk size " + std::to_string(chunk_size)) +
         " (quorvane-check " + std::string(screen.template_name) + " shows which)\n";
}

std::string look_alike_warning(const ScreenDescriptor& screen, std::string_view place,
                               std::string_view token, std::string_view words) {
  return joined({"Warning: ", screen.template_name, " ", place, ": ", token, " is ",
                 words,
                 " (callers see it as text; write it as a token, or take it out)\n"});
}

// For the look-alikes that got no line of their own. The count picks the wording, so 1 gives "1
// more look-alike token" and 4 gives "4 more look-alike tokens".
std::string more_look_alikes_warning(const ScreenDescriptor& screen, std::size_t more) {
  return joined({"Warning: ", screen.template_name, " holds ", std::to_string(more),
                 more == 1 ? " more look-alike token" : " more look-alike tokens",
                 "; quorvane-check ", screen.template_name, " lists them all\n"});
}

// Tells one token in full and the rest as a number, so that a template with many of them still
// costs one line. With more at 0 the bracketed part stays empty and the line ends after "between
// them".
std::string code_before_name_warning(const ScreenDescriptor& screen,
                                     std::string_view place, std::string_view token,
                                     std::string_view words, std::size_t more) {
  std::string others;
  if (more > 0)
    others =
        joined({" (", std::to_string(more),
                more == 1 ? " more name token stands so" : " more name tokens stand so",
                ": quorvane-check ", screen.template_name, " lists them)"});
  return joined({"Warning: ", screen.template_name, " ", place, ": ", token, " stands ",
                 words, "; put another character between them", others, "\n"});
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

// Fills up with zeros from the left and never shortens: 7 at two digits gives "07", while 123 at
// two digits stays "123".
std::string padded(int32_t number, std::size_t digits) {
  std::string text = std::to_string(number);
  if (text.size() < digits) text.insert(0, digits - text.size(), '0');
  return text;
}

}  // namespace

// kept_as_bad has to tell how the attempt to keep the file went, as the text promises a copy only
// when it is true; otherwise it says that the file could not be kept.
std::string bad_history_warning(BadHistory bad, bool kept_as_bad) {
  return joined({"Warning: ", kHistoryFileName, " ", bad_history_words(bad),
                 kept_as_bad ? " (kept as " : " (it could not be kept as ",
                 kBadHistoryFileName, "); the period lists start again today\n"});
}

std::string no_date_warning() {
  return joined({"Warning: the machine's clock tells no date; the period bulletins and ",
                 kHistoryFileName, " are left as they are\n"});
}

// The period's first and last day are both printed, so that the sysop can see whether the clock or
// the history is off.
std::string clock_behind_history_warning(const Date& today, PeriodKind kind,
                                         const Period& period) {
  return joined({"Warning: today, ", day_text(today), ", lies before the ",
                 period_word(kind), " that ", kHistoryFileName, " holds (",
                 day_text(period.first), " to ", day_text(period.last),
                 "); its lists count from that ", period_word(kind), "'s start, and ",
                 kHistoryFileName, " is left as it is\n"});
}

// The returned view points at a string literal and stays valid for the whole run. The year leaves
// the switch by break, so that the function ends in a return for any value.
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

// Pads the year to four digits and the month and day to two, so year 987, month 3, day 9 gives
// "0987-03-09" and the texts sort in the order of the days.
std::string day_text(const Date& day) {
  return padded(day.year, 4) + "-" + padded(day.month, 2) + "-" + padded(day.day, 2);
}

// The old screen's name is formed once and used twice, so that the file named as left over is the
// very one the advice says to delete.
std::string left_standing_warning(const ScreenDescriptor& screen) {
  const std::string old = screen_in_text_folder(screen);
  return joined({"Warning: ", old, " is left from an earlier run, as ",
                 screen.template_name, " is gone; delete ", old, ", or put ",
                 screen.template_name, " back\n"});
}

// Replaces byte for byte, so the text keeps its length, and bytes that is_control_byte does not
// pick out pass unchanged.
std::string without_control_bytes(std::string_view text) {
  std::string shown(text);
  for (char& c : shown)
    if (is_control_byte(c)) c = '?';
  return shown;
}

}  // namespace quorvane
