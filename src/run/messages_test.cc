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

const Settings kBoard{
    std::string("C:") + separator() + "mystic" + separator(), 66, 70, {}};

TEST(Messages, EachStopSaysWhatAndNamesItsFile) {
  const std::string sep(1, separator());
  const ScreenDescriptor& ansi = kUploadsDownloads.ansi();
  const ScreenDescriptor& ascii = kCallsPosts.screens[1];
  const std::string change = separator() == '\\' ? "CD /D " : "cd ";
  const struct {
    Error error;
    Cause cause;
    std::string message;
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
       "a control byte. Nothing was written.\n",
       "Bad bulletin in config.cfg's line 7 (Set ALLTIME \"a?.ans\")"},
      {bad_bulletin_name({BulletinKind::alltime, "b.ans", "b.asc", 9},
                         BulletinNameProblem::other_bulletin, 4),
       Cause::bad_bulletin_name,
       "Bad bulletin in config.cfg's line 9 (Set ALLTIME \"b.ans\"):\n its screen, or "
       "its twin's, is also the bulletin's of line 4. Nothing was written.\n",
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
    SCOPED_TRACE(c.message);
    EXPECT_EQ(c.error.cause(), c.cause);
    EXPECT_EQ(c.error.message(), c.message);
    EXPECT_EQ(stop_headline(c.error), c.headline);
  }
}

TEST(Messages, TheLinesOfARunThatGoesOn) {
  const std::string sep(1, separator());
  EXPECT_EQ(kConfigMissingNotice, "\nConfig file is missing: Recreating..\n");
  EXPECT_EQ(kCompletedNotice, "Program Completed!\n");
  EXPECT_EQ(unreadable_board_data_warning(),
            "Warning: mystic.dat cannot be read; the board's version is not checked\n");
  EXPECT_EQ(part_record_warning(7),
            "Warning: users.dat ends in a part record of 7 bytes; is it a Mystic 1.07 "
            "user file?\n");
  EXPECT_EQ(utf8_template_warning(kCallsPosts.screens[1]),
            "Warning: toppc.asc is saved as UTF-8; save it as CP437 (DOS) text\n");
  EXPECT_EQ(tokens_left_warning(kUploadsDownloads.ansi(), 66, false, 1),
            "Warning: topud.ans leaves 1 token on text" + sep +
                "topstat1.ans at chunk size 66 (quorvane-check topud.ans shows which)\n");
  EXPECT_EQ(tokens_left_warning(kCallsPosts.ansi(), 0, true, 2),
            "Warning: toppc.ans leaves 2 tokens on text" + sep +
                "topstat2.ans with the whole template as one chunk (quorvane-check "
                "toppc.ans shows which)\n");
  // A name right behind a code's start, and how many more stand so.
  const ScreenDescriptor& toppc = kCallsPosts.ansi();
  EXPECT_EQ(
      code_before_name_warning(toppc, "line 2, column 5", "$CN1", "right behind", 0),
      "Warning: toppc.ans line 2, column 5: $CN1 stands right behind; put another "
      "character between them\n");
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
  EXPECT_EQ(more_look_alikes_warning(toppc, 1),
            "Warning: toppc.ans holds 1 more look-alike token; quorvane-check toppc.ans "
            "lists them all\n");
  EXPECT_EQ(more_look_alikes_warning(toppc, 2),
            "Warning: toppc.ans holds 2 more look-alike tokens; quorvane-check toppc.ans "
            "lists them all\n");
}

TEST(Messages, TheHistorysLines) {
  const Error stop = history_not_written({WriteStop::no_room});
  EXPECT_EQ(stop.cause(), Cause::history_not_written);
  EXPECT_EQ(stop.message(), "\n\nError creating " + history_file_name() +
                                "\n The disk is full. The old history.dat is kept, and "
                                "the next run counts the periods from it.\n");
  EXPECT_EQ(stop_headline(stop), "Error creating " + history_file_name());
  const struct {
    BadHistory bad;
    bool kept;
    std::string line;
  } bad_cases[] = {
      {BadHistory::cut_short, true,
       "Warning: history.dat is cut short (kept as history.bad); the period lists start "
       "again today\n"},
      {BadHistory::not_a_history, true,
       "Warning: history.dat is another program's file (kept as history.bad); the "
       "period lists start again today\n"},
      {BadHistory::from_the_future, true,
       "Warning: history.dat is from a later version of Quorvane (kept as history.bad); "
       "the period lists start again today\n"},
      {BadHistory::makes_no_sense, true,
       "Warning: history.dat makes no sense (kept as history.bad); the period lists "
       "start again today\n"},
      {BadHistory::unreadable, true,
       "Warning: history.dat cannot be read (kept as history.bad); the period lists "
       "start again today\n"},
      {BadHistory::link, true,
       "Warning: history.dat is a link (kept as history.bad); the period lists start "
       "again today\n"},
      {BadHistory::not_plain, true,
       "Warning: history.dat is no plain file (kept as history.bad); the period lists "
       "start again today\n"},
      {BadHistory::folder, false,
       "Warning: history.dat is a folder (it could not be kept as history.bad); the "
       "period lists start again today\n"},
  };
  for (const auto& c : bad_cases) EXPECT_EQ(bad_history_warning(c.bad, c.kept), c.line);
  EXPECT_EQ(clock_behind_history_warning({2027, 3, 1}, PeriodKind::week,
                                         {{2027, 3, 8}, {2027, 3, 14}}),
            "Warning: today, 2027-03-01, lies before the week that history.dat holds "
            "(2027-03-08 to 2027-03-14); its lists count from that week's start, and "
            "history.dat is left as it is\n");
  EXPECT_EQ(day_text({987, 1, 2}), "0987-01-02");
  EXPECT_EQ(no_date_warning(),
            "Warning: the machine's clock tells no date; the period bulletins and "
            "history.dat are left as they are\n");
}

TEST(Messages, ControlBytesShowAsQuestionMarks) {
  EXPECT_EQ(without_control_bytes(std::string("a\0b\x1f\x7f|\xb3 z", 9)), "a?b??|\xb3 z");
}

}  // namespace
}  // namespace quorvane
