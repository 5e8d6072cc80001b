// The run's words, exactly: each stop message with its line end, and the other lines.
#include "run/messages.h"

#include "base/ascii.h"
#include "bulletins/messages.h"
#include "gtest/gtest.h"
#include "history/messages.h"
#include "platform/platform.h"
#include "settings/messages.h"
#include "templates/messages.h"
#include "templates/report_descriptor.h"
#include "users/messages.h"

namespace quorvane {
namespace {

// Calls the message builders of the run and of its layers with fixed arguments and compares what
// comes back with texts spelled out here. Stops are Error values, checked for cause, message and
// headline; warnings and notices are plain text, compared whole but for one that is cut to its
// first 48 characters. Dates and counts are literals, so the expected texts hold on whatever day
// the tests run. The tests share just this constant, whose path ends in a separator because the
// expected screen paths go straight on with "text", as in C:\mystic\text\topstat2.asc.
const Settings kBoard{
    std::string("C:") + separator() + "mystic" + separator(), 66, 70, {}};

// Each row makes its Error right beside the texts expected of it, so a new stop needs one new row
// and no other code. Two kinds of row test more than fixed words: the board version "1.10" with an
// ESC byte behind it must print as "1.10?", and bulletin_failed must keep the cause and headline
// of the stop it is given while its message gains a line that names the bulletin.
TEST(Messages, EachStopSaysWhatAndNamesItsFile) {
  // A string and not a char, because "D:" + sep with a char would add a number to a pointer
  // instead of joining text.
  const std::string sep(1, separator());
  // The two screens come from different pairs and differ in kind, so the rows show that the word
  // ANSI or ASCII and the file name both follow the descriptor passed in.
  const ScreenDescriptor& ansi = kUploadsDownloads.ansi();
  const ScreenDescriptor& ascii = kCallsPosts.screens[1];
  // The same choice that started_elsewhere makes, so the first row holds on either kind of system:
  // with a backslash it expects "(CD /D D:\q)", with a slash "(cd D:/q)". The doubled colon in
  // that row's "D::" is right, one being the drive's and one the message's.
  const std::string change = separator() == '\\' ? "CD /D " : "cd ";
  const struct {
    // For screen_not_written the rows differ by what stopped the write: own_file adds a line that
    // names u.dat, while no_room gives the same text as no reason at all.
    Error error;
    Cause cause;
    // The whole text, with the line ends before and after it, since the comparison is exact.
    std::string message;
    // The one line that stands for the stop: no line ends around it, no "ERROR!!!!! " in front, no
    // colon at its end and nothing of the lines below. "Couldn't Open Config File For Reading:\n
    // c.cfg\n" comes down to its first line without the colon. A final full stop or exclamation
    // mark stays, and so does a colon inside the line, as in the first row.
    std::string headline;
  } cases[] = {
      {started_elsewhere("D:" + sep + "q", "D:"), Cause::started_elsewhere,
       "Quorvane's files are in D:" + sep +
           "q, not in D:: start it from its own folder (" + change + "D:" + sep + "q).\n",
       "Quorvane's files are in D:" + sep +
           "q, not in D:: start it from its own folder (" + change + "D:" + sep + "q)."},
      {config_not_created("c.cfg"), Cause::config_not_created,
       "\n\nError Creating: c.cfg\n", "Error Creating: c.cfg"},
      {config_unreadable("c.cfg"), Cause::config_unreadable,
       "Couldn't Open Config File For Reading:\n c.cfg\n",
       "Couldn't Open Config File For Reading"},
      {board_too_new("1.10\x1b"), Cause::board_too_new,
       "Mystic 1.10? board: its Users.dat has a layout that Quorvane cannot read (it "
       "reads "
       "Mystic 1.07 to 1.09).\n",
       "Mystic 1.10? board: its Users.dat has a layout that Quorvane cannot read (it "
       "reads "
       "Mystic 1.07 to 1.09)."},
      {users_unreadable("u.dat"), Cause::users_unreadable,
       "Unable to read/open Users.dat!\n u.dat\n", "Unable to read/open Users.dat!"},
      {template_unreadable(ansi), Cause::template_unreadable,
       "ERROR!!!!! Can't Open ANSI Template For Reading:\n " + template_file_name(ansi) +
           "\n",
       "Can't Open ANSI Template For Reading"},
      {screen_not_written(ascii, kBoard), Cause::screen_not_written,
       "\n\nError creating ASCII C:" + sep + "mystic" + sep + "text" + sep +
           "topstat2.asc\n",
       "Error creating ASCII C:" + sep + "mystic" + sep + "text" + sep + "topstat2.asc"},
      // What stood in the way, on a line of its own: the headline stays the stop's.
      {screen_not_written(ascii, kBoard, {WriteStop::own_file, "u.dat"}),
       Cause::screen_not_written,
       "\n\nError creating ASCII C:" + sep + "mystic" + sep + "text" + sep +
           "topstat2.asc\n It is u.dat under another name, and no screen is ever written "
           "over that file.\n",
       "Error creating ASCII C:" + sep + "mystic" + sep + "text" + sep + "topstat2.asc"},
      {screen_not_written(ascii, kBoard, {WriteStop::no_room}), Cause::screen_not_written,
       "\n\nError creating ASCII C:" + sep + "mystic" + sep + "text" + sep +
           "topstat2.asc\n",
       "Error creating ASCII C:" + sep + "mystic" + sep + "text" + sep + "topstat2.asc"},
      // An added bulletin's name, its control bytes shown as "?", and a stop while it
      // was made, each naming its line of config.cfg.
      {bad_bulletin_name({BulletinKind::alltime, "a\x1b.ans", "", 7},
                         BulletinNameProblem::control_byte),
       Cause::bad_bulletin_name,
       "Bad bulletin in config.cfg's line 7 (Set ALLTIME \"a?.ans\"):\n its name holds "
       "a control byte, which no file name on Windows may hold; name it without one. "
       "Nothing was written.\n",
       "Bad bulletin in config.cfg's line 7 (Set ALLTIME \"a?.ans\")"},
      {bad_bulletin_name({BulletinKind::alltime, "b.ans", "b.asc", 9},
                         BulletinNameProblem::other_bulletin, 4),
       Cause::bad_bulletin_name,
       "Bad bulletin in config.cfg's line 9 (Set ALLTIME \"b.ans\"):\n its screen, or "
       "its twin's, is also the bulletin's of line 4; give each a name of its own. "
       "Nothing was written.\n",
       "Bad bulletin in config.cfg's line 9 (Set ALLTIME \"b.ans\")"},
      {bulletin_failed(screen_not_written(ascii, kBoard),
                       {BulletinKind::alltime, "b.ans", "b.asc", 9}),
       Cause::screen_not_written,
       "\n\nError creating ASCII C:" + sep + "mystic" + sep + "text" + sep +
           "topstat2.asc\n This is the bulletin of config.cfg's line 9 (Set ALLTIME "
           "\"b.ans\").\n",
       "Error creating ASCII C:" + sep + "mystic" + sep + "text" + sep + "topstat2.asc"},
      {no_memory_for_screen(), Cause::no_memory_for_screen,
       "Malloc Failed For Holding Parsed ANSI\n",
       "Malloc Failed For Holding Parsed ANSI"},
      {no_memory(), Cause::no_memory, "You do not have enough memory for this program!\n",
       "You do not have enough memory for this program!"},
  };
  for (const auto& c : cases) {
    // The checks below sit on the same source lines for every row, so a failure has to carry the
    // message to show which row it belongs to.
    SCOPED_TRACE(c.message);
    // EXPECT and not ASSERT, so that one wrong row still lets its other checks and the rows after
    // it run.
    EXPECT_EQ(c.error.cause(), c.cause);
    EXPECT_EQ(c.error.message(), c.message);
    // The headline is worked out from the finished Error, so rewording a message in its builder
    // can change this result too; both columns of the row then need a look.
    EXPECT_EQ(stop_headline(c.error), c.headline);
  }
}

// These texts carry no cause, since the run does not stop for them. Where a text has a count in
// it, the calls use 1 and 2 to hold both the singular and the plural wording.
TEST(Messages, TheLinesOfARunThatGoesOn) {
  const std::string sep(1, separator());
  EXPECT_EQ(kConfigMissingNotice, "\nConfig file is missing: Recreating..\n");
  EXPECT_EQ(kCompletedNotice, "Program Completed!\n");
  EXPECT_EQ(unreadable_board_data_warning(),
            "Warning: mystic.dat cannot be read; the board's version is not checked\n");
  EXPECT_EQ(part_record_warning(7),
            "Warning: users.dat ends in a part record of 7 bytes; is it a Mystic 1.07 "
            "user file?\n");
  // The same descriptor gives topstat2.asc in the stops above: a screen's template and the file
  // written from it have different names, and this warning is about the template.
  EXPECT_EQ(utf8_template_warning(kCallsPosts.screens[1]),
            "Warning: toppc.asc is saved as UTF-8; save it as CP437 (DOS) text\n");
  // With false as the third argument the chunk size is part of the text. The screen's path starts
  // at "text", without the board's folder, as no settings are passed in.
  EXPECT_EQ(tokens_left_warning(kUploadsDownloads.ansi(), 66, false, 1),
            "Warning: topud.ans leaves 1 token on text" + sep +
                "topstat1.ans at chunk size 66 (quorvane-check topud.ans shows which)\n");
  // With true the text speaks of the whole template as one chunk, and the 0 passed as the size is
  // not printed.
  EXPECT_EQ(tokens_left_warning(kCallsPosts.ansi(), 0, true, 2),
            "Warning: toppc.ans leaves 2 tokens on text" + sep +
                "topstat2.ans with the whole template as one chunk (quorvane-check "
                "toppc.ans shows which)\n");
  // A name right behind a code's start, and how many more stand so.
  const ScreenDescriptor& toppc = kCallsPosts.ansi();
  // The last argument counts the further tokens, not this one; at 0 the whole bracket is left out.
  EXPECT_EQ(
      code_before_name_warning(toppc, "line 2, column 5", "$CN1", "right behind", 0),
      "Warning: toppc.ans line 2, column 5: $CN1 stands right behind; put another "
      "character between them\n");
  // One more token changes the noun and the verb, "token stands", but the bracket still ends in
  // "lists them".
  EXPECT_EQ(
      code_before_name_warning(toppc, "line 2, column 5", "$CN1", "right behind", 1),
      "Warning: toppc.ans line 2, column 5: $CN1 stands right behind; put another "
      "character between them (1 more name token stands so: quorvane-check "
      "toppc.ans lists them)\n");
  EXPECT_EQ(
      code_before_name_warning(toppc, "line 2, column 5", "$CN1", "right behind", 2),
      "Warning: toppc.ans line 2, column 5: $CN1 stands right behind; put another "
      "character between them (2 more name tokens stand so: quorvane-check "
      "toppc.ans lists them)\n");
  // Unlike the call before, "more" is always part of this text, and the count stands in the middle
  // of the line.
  EXPECT_EQ(more_look_alikes_warning(toppc, 1),
            "Warning: toppc.ans holds 1 more look-alike token; quorvane-check toppc.ans "
            "lists them all\n");
  EXPECT_EQ(more_look_alikes_warning(toppc, 2),
            "Warning: toppc.ans holds 2 more look-alike tokens; quorvane-check toppc.ans "
            "lists them all\n");
}

// Most of these lines are put together from parts: what is wrong with history.dat, whether it
// could be set aside, and what the run does about it. The cases vary one part at a time where they
// can, so a failure points at the part that changed.
TEST(Messages, TheHistorysLines) {
  // The reason is spelled out here, "The disk is full.", though the same no_room adds nothing to a
  // screen's message above. With the second argument left out, the text says that the old
  // history.dat is kept.
  const Error stop = history_not_written({WriteStop::no_room});
  EXPECT_EQ(stop.cause(), Cause::history_not_written);
  EXPECT_EQ(stop.message(), "\n\nError creating " + history_file_name() +
                                "\n The disk is full. The old history.dat is kept, and "
                                "the next run counts the periods from it.\n");
  EXPECT_EQ(stop_headline(stop), "Error creating " + history_file_name());
  // Where no good history stood, nothing is kept.
  EXPECT_EQ(history_not_written({WriteStop::no_new_file}, false).message(),
            "\n\nError creating " + history_file_name() +
                "\n Quorvane's folder takes no new files. No history.dat stands, and "
                "the next run starts the period lists again.\n");
  // Back to the default second argument, so the closing words on the kept file return; just the
  // reason differs from the first call.
  EXPECT_EQ(history_not_written({WriteStop::size_limit}).message(),
            "\n\nError creating " + history_file_name() +
                "\n It is larger than the file size limit of the account that runs "
                "quorvane (ulimit -f). The old history.dat is kept, and the next run "
                "counts the periods from it.\n");
  // The first rows go through the faults with a move that worked; the later ones pair some faults
  // with each way the move can fail. Not every pairing is listed.
  const struct {
    // The kind of fault comes first, then the details that another_board prints: the users not
    // found, the users followed and, if given, the folder it was taken at. {another_board, 38, 40}
    // gives "38 of the 40 users", and the folder "C:\bbs\" adds "taken at C:\bbs\".
    HistoryFault fault;
    // With none the file now stands as history.bad and the period lists start again. With the
    // others it stays where it is, the period bulletins keep their screens, no history is written,
    // and the line ends in what to do before the next run.
    AsideStop aside;
    std::string line;
  } bad_cases[] = {
      {{BadHistory::cut_short},
       AsideStop::none,
       "Warning: history.dat is cut short (kept as history.bad); the period lists start "
       "again today\n"},
      {{BadHistory::not_a_history},
       AsideStop::none,
       "Warning: history.dat is another program's file (kept as history.bad); the "
       "period lists start again today\n"},
      {{BadHistory::from_the_future},
       AsideStop::none,
       "Warning: history.dat is from a later version of Quorvane (kept as history.bad); "
       "the period lists start again today\n"},
      {{BadHistory::makes_no_sense},
       AsideStop::none,
       "Warning: history.dat makes no sense (kept as history.bad); the period lists "
       "start again today\n"},
      {{BadHistory::unreadable},
       AsideStop::none,
       "Warning: history.dat cannot be read (kept as history.bad); the period lists "
       "start again today\n"},
      {{BadHistory::link},
       AsideStop::none,
       "Warning: history.dat is a link (kept as history.bad); the period lists start "
       "again today\n"},
      {{BadHistory::not_plain},
       AsideStop::none,
       "Warning: history.dat is no plain file (kept as history.bad); the period lists "
       "start again today\n"},
      {{BadHistory::damaged},
       AsideStop::none,
       "Warning: history.dat is damaged: its check value is not that of its bytes (kept "
       "as history.bad); the period lists start again today\n"},
      {{BadHistory::strange_names},
       AsideStop::none,
       "Warning: history.dat keeps a name with a control byte or a \"|\", which "
       "quorvane never writes (kept as history.bad); the period lists start again "
       "today\n"},
      {{BadHistory::another_board, 38, 40},
       AsideStop::none,
       "Warning: history.dat is another board's: 38 of the 40 users it follows are not "
       "in users.dat (kept as history.bad); the period lists start again today\n"},
      {{BadHistory::another_board, 3, 4, "C:\\bbs\\"},
       AsideStop::none,
       "Warning: history.dat is another board's, taken at C:\\bbs\\: 3 of the 4 users it "
       "follows are not in users.dat (kept as history.bad); the period lists start "
       "again today\n"},
      {{BadHistory::cut_short},
       AsideStop::folder,
       "Warning: history.dat is cut short, and cannot be kept as history.bad: a folder "
       "stands at that name. It is left as it is, the period bulletins keep their "
       "screens, and no history is written tonight; remove or rename that folder "
       "before the next run\n"},
      {{BadHistory::folder},
       AsideStop::not_plain,
       "Warning: history.dat is a folder, and cannot be kept as history.bad: something "
       "that is no plain file stands at that name. It is left as it is, the period "
       "bulletins keep their screens, and no history is written tonight; remove it "
       "before the next run\n"},
      {{BadHistory::makes_no_sense},
       AsideStop::held,
       "Warning: history.dat makes no sense, and cannot be kept as history.bad: the "
       "history.bad there cannot be replaced (another program may hold it open). It is "
       "left as it is, the period bulletins keep their screens, and no history is "
       "written tonight; close that program, or remove history.bad before the next "
       "run\n"},
      {{BadHistory::link},
       AsideStop::link,
       "Warning: history.dat is a link, and cannot be kept as history.bad: it is a "
       "link, which Windows moves only as what it leads to. It is left as it is, the "
       "period bulletins keep their screens, and no history is written tonight; remove "
       "the link (what it leads to stays) before the next run\n"},
      {{BadHistory::not_a_history},
       AsideStop::refused,
       "Warning: history.dat is another program's file, and cannot be kept as "
       "history.bad: the system refused to move it. It is left as it is, the period "
       "bulletins keep their screens, and no history is written tonight; move it away "
       "yourself before the next run\n"},
  };
  // No trace is needed here, as each row has a single check and a failure prints both texts in
  // full.
  for (const auto& c : bad_cases)
    EXPECT_EQ(bad_history_warning(c.fault, c.aside), c.line);
  // These files were not judged bad, just not read, so neither text speaks of history.bad. Only
  // the too_big case ends in advice to move the file away.
  EXPECT_EQ(unread_history_warning(UnreadHistory::held_open),
            "Warning: history.dat cannot be read: another program (a backup, an editor) "
            "holds it open. It is left as it is, the period bulletins keep their "
            "screens, and no history is written tonight\n");
  EXPECT_EQ(unread_history_warning(UnreadHistory::too_big),
            "Warning: history.dat is too big for the memory that quorvane can have "
            "here. It is left as it is, the period bulletins keep their screens, and no "
            "history is written tonight; if it is no history of this board's, move it "
            "away, and the period lists start again\n");
  // The path is printed as it is passed in, so the backslash is written out here and the test
  // holds on systems with another separator.
  EXPECT_EQ(missing_history_warning("text\\topmonth.ans"),
            "Warning: there is no history.dat, though text\\topmonth.ans stands from an "
            "earlier run: the period lists start again today; to go on from their "
            "counts, put back history.dat from the board's backup before the next "
            "run\n");
  EXPECT_EQ(first_history_notice(),
            "The period lists start today: history.dat keeps their counts from now "
            "on.\n");
  EXPECT_EQ(
      moved_board_warning("C:\\mystic\\", "D:\\bbs\\"),
      "Warning: history.dat was taken at C:\\mystic\\, and config.cfg's PATH is now "
      "D:\\bbs\\; the users it follows are this board's, so the period lists go "
      "on from it\n");
  // The kind picks the two Set words to name, WEEK and LASTWEEK here and MONTH and LASTMONTH
  // below. The date is the last day on which the counts are kept.
  EXPECT_EQ(held_kind_warning(PeriodKind::week, {2027, 3, 17}),
            "Warning: no line of config.cfg shows the week that history.dat keeps (Set "
            "WEEK or Set LASTWEEK); its counts are kept as they are until 2027-03-17, "
            "and dropped after that\n");
  // Here the date looks back: it is the day since which no line has shown the month.
  EXPECT_EQ(dropped_kind_warning(PeriodKind::month, {2027, 1, 31}),
            "Warning: no line of config.cfg has shown the month that history.dat kept "
            "since 2027-01-31; its counts and last standings are dropped, and a Set "
            "MONTH or Set LASTMONTH line starts them anew\n");
  // The kind, then the period's first and last day, then the day its counts start from. That last
  // day is not the period's first, so the next check can tell which of the two is used.
  PeriodHistory week{PeriodKind::week, {{2027, 3, 8}, {2027, 3, 14}}, {2027, 3, 9}};
  // The gap is measured to the day the counts start from: 1 to 9 March is 8 days, where the week's
  // first day would give 7.
  EXPECT_EQ(clock_behind_history_warning({2027, 3, 1}, week),
            "Warning: today, 2027-03-01, is 8 days behind history.dat, whose week "
            "(2027-03-08 to 2027-03-14) counts from 2027-03-09: nothing rolls back, its "
            "lists count from that day, and history.dat is left as it is\n");
  // Within its period, a day before the day its baseline was taken.
  const PeriodHistory month{
      PeriodKind::month, {{2027, 3, 1}, {2027, 3, 31}}, {2027, 3, 2}};
  // From 1 to 2 March is one day, so the text must say "1 day". The first 48 characters end inside
  // "history.dat", just far enough to show the singular.
  EXPECT_EQ(clock_behind_history_warning({2027, 3, 1}, month).substr(0, 48),
            "Warning: today, 2027-03-01, is 1 day behind hist");
  // The year is filled up to four digits, as the month and day are to two.
  EXPECT_EQ(day_text({987, 1, 2}), "0987-01-02");
  EXPECT_EQ(no_date_warning(),
            "Warning: the machine's clock tells no date; the period bulletins and "
            "history.dat are left as they are\n");
}

TEST(Messages, ControlBytesShowAsQuestionMarks) {
  // The length 9 is needed, as without it the string would end at the zero byte after "a". The
  // bytes 0x00, 0x1F and 0x7F each become one "?", so the length stays the same; the bar, the
  // space and the high byte 0xB3 pass unchanged.
  EXPECT_EQ(without_control_bytes(std::string("a\0b\x1f\x7f|\xb3 z", 9)), "a?b??|\xb3 z");
}

}  // namespace
}  // namespace quorvane
