// A bulletin's screen that stands in the board's text folder and that quorvane did not
// write, seen from outside on both builds: each stops the run before anything is
// written, and quorvane-check says so; screens.dat, quorvane's record of the screens it
// has written, keeps its own screens out of doubt after a failed night; and on a board
// of an earlier release, which kept no record, the first night keeps each screen that
// stands aside before it writes over it.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "e2e/plant.h"
#include "e2e/program.h"
#include "e2e/tree.h"
#include "gtest/gtest.h"

namespace quorvane::e2e {
namespace {

namespace fs = std::filesystem;

constexpr char kDay[] = "2027-03-09 01:00 fixed";

// config.cfg with the board, the stock chunk sizes and `lines`, the first on line 4.
void write_config(Sandbox& box, const std::string& lines) {
  box.write("config.cfg", "Set PATH \"" + box.path_setting("board") +
                              "\"\r\nSet TOPUD \"66\"\r\nSet TOPPC \"70\"\r\n" + lines);
}

// The stock screens of a first night, and its record: a run without the bulletins.
void first_night(Sandbox& box) {
  box.standard_board();
  const RunResult first = box.run({}, {.date = kDay});
  ASSERT_EQ(first.exit_status, 0) << first.out;
  ASSERT_TRUE(box.exists("screens.dat"));
}

// What a stop says of `screen` (a name in the sandbox), a file of the text folder at
// the screen of config.cfg's line 4, which is `line`.
std::string not_quorvanes(const Sandbox& box, const std::string& screen,
                          const std::string& line, bool folder) {
  const std::string bulletin = "config.cfg's line 4 (" + line + ")";
  return "Not quorvane's: " + box.board_name(screen.substr(6)) +
         " stands in the board's text folder, and quorvane has no record of writing "
         "it.\n " +
         (folder
              ? "It is a folder, where the bulletin of " + bulletin +
                    " would write its screen: give the bulletin another name."
              : "The bulletin of " + bulletin +
                    " would write over it. If it is one of the board's own files, give "
                    "the bulletin another name; to let quorvane have it, delete or "
                    "rename it.") +
         " Nothing was written.";
}

struct StrangeCase {
  std::string words;
  std::string line;           // config.cfg's line 4
  std::string template_name;  // the bulletin's template, with a token
  std::string screen;         // the name in the sandbox of the screen that stands
  Kind kind;                  // what stands there
  bool recorded_night;  // a first night wrote the stock screens and the record first
  std::function<void(Sandbox&)> arrange = nullptr;
};

const std::vector<StrangeCase>& strange_cases() {
  static const std::vector<StrangeCase> cases = {
      {"a board's file at a bulletin's screen", "Set ALLTIME \"newuser.ans\"",
       "newuser.ans", "board/text/newuser.ans", Kind::file, true},
      {"a board's file at a twin's screen", "Set ALLTIME \"topall.ans\"", "topall.ans",
       "board/text/topall.asc", Kind::file, true,
       [](Sandbox& box) { box.write("topall.asc", "$CN1\r\n"); }},
      {"a board's file at this month's screen", "Set MONTH \"menu.ans\"", "menu.ans",
       "board/text/menu.ans", Kind::file, true},
      {"a board's file at last month's screen", "Set LASTMONTH \"prelogon.ans\"",
       "prelogon.ans", "board/text/prelogon.ans", Kind::file, true},
      {"a board's file on a board where quorvane has not run", "Set ALLTIME \"news.ans\"",
       "news.ans", "board/text/news.ans", Kind::file, false},
      {"a folder at a bulletin's screen", "Set ALLTIME \"menus\"", "menus",
       "board/text/menus", Kind::folder, true},
      {"a link at a bulletin's screen", "Set ALLTIME \"news.ans\"", "news.ans",
       "board/text/news.ans", Kind::link_to_victim, true},
      // An earlier release kept no record, but never a folder there.
      {"a folder on a board of an earlier release", "Set ALLTIME \"menus\"", "menus",
       "board/text/menus", Kind::folder, false,
       [](Sandbox& box) { box.write("board/text/topstat1.ans", "last night's\r\n"); }},
  };
  return cases;
}

class StrangeScreens : public testing::TestWithParam<std::size_t> {};

// Each stops the run before anything is written, and the checker gives the same
// verdict, naming the file and the line.
TEST_P(StrangeScreens, StopTheRunBeforeAnythingIsWritten) {
  const StrangeCase& c = strange_cases()[GetParam()];
  Sandbox box;
  if (c.recorded_night) {
    first_night(box);
  } else {
    box.standard_board();
  }
  write_config(box, c.line + "\r\n");
  box.write(c.template_name, "$CN1 $CA1\r\n");
  plant(box, c.screen, c.kind);
  if (c.kind == Kind::file) box.write(c.screen, "the board's own screen\r\n");
  if (c.arrange) c.arrange(box);
  const Snapshot before = snapshot(box);
  const RunResult run = box.run({}, {.date = kDay});
  const std::string stop = not_quorvanes(box, c.screen, c.line, c.kind == Kind::folder);
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.out, banner() + stopped_with(stop));
  EXPECT_EQ(differences(before, snapshot(box)), "");
  const RunResult check = box.run_check({}, {.date = kDay});
  EXPECT_EQ(check.exit_status, 3) << check.out;
  EXPECT_NE(check.out.find(console("  quorvane stops with \"" +
                                   stop.substr(0, stop.find('\n')) + "\": ")),
            std::string::npos)
      << check.out;
  EXPECT_EQ(differences(before, snapshot(box)), "");
}

INSTANTIATE_TEST_SUITE_P(Screens, StrangeScreens,
                         testing::Range<std::size_t>(0, strange_cases().size()),
                         [](const auto& info) {
                           return test_name(strange_cases()[info.param].words);
                         });

// A night that stops after a bulletin's screen is written leaves that screen named in
// the record: the next night, and the checker, take it for quorvane's own.
TEST(ScreenRecord, OwnScreensAreNeverInDoubtAfterAFailedNight) {
  Sandbox box;
  box.standard_board();
  write_config(box, "Set ALLTIME \"one.ans\"\r\nSet ALLTIME \"two.ans\"\r\n");
  box.write("one.ans", "$CN1\r\n");
  const RunResult failed = box.run();
  EXPECT_EQ(failed.exit_status, 1);
  EXPECT_EQ(box.read("board/text/one.ans"), "Ann\r\n");
  EXPECT_EQ(box.read("screens.dat"),
            screen_record(box, {"board/text/topstat1.ans", "board/text/topstat2.ans",
                                "board/text/one.ans", "board/text/two.ans"}));
  box.write("two.ans", "$CA1\r\n");
  const RunResult check = box.run_check({});
  EXPECT_EQ(check.exit_status, 0) << check.out;
  EXPECT_EQ(check.out.find("no record"), std::string::npos) << check.out;
  const RunResult next = box.run();
  EXPECT_EQ(next.out, completed_output());
  EXPECT_EQ(box.read("board/text/two.ans"), "4\r\n");
  // A line added later names a screen that the record does not have yet: the run
  // writes it, and the record has it from then on.
  write_config(box,
               "Set ALLTIME \"one.ans\"\r\nSet ALLTIME \"two.ans\"\r\n"
               "Set ALLTIME \"three.ans\"\r\n");
  box.write("three.ans", "$CN1\r\n");
  EXPECT_EQ(box.run().out, completed_output());
  EXPECT_EQ(box.read("screens.dat"),
            screen_record(box, {"board/text/topstat1.ans", "board/text/topstat2.ans",
                                "board/text/one.ans", "board/text/two.ans",
                                "board/text/three.ans"}));
  EXPECT_EQ(box.run_check({}).exit_status, 0);
}

// The first night of a board where an earlier release, which kept no record, wrote the
// stock screens and the bulletins' screens: each bulletin's screen that stands is kept
// as a copy beside it, and then written over; the checker says so first. Nothing of
// the board's is lost, and from then on the record holds them.
TEST(ScreenRecord, TheFirstNightOfABoardOfAnEarlierRelease) {
  Sandbox box;
  box.standard_board();
  write_config(box, "Set ALLTIME \"topall.ans\"\r\nSet ALLTIME \"topmonth.ans\"\r\n");
  box.write("topall.ans", "$CN1\r\n");
  box.write("topmonth.ans", "$CN1 $CA1\r\n");
  for (const char* screen :
       {"topstat1.ans", "topstat2.ans", "topall.ans", "topmonth.ans"})
    box.write(std::string("board/text/") + screen, std::string("last night's ") + screen);
  box.write("board/text/topall.ans.quorvane-old", "an older copy\r\n");
  const std::string topall = box.board_name("text/topall.ans");
  const std::string topmonth = box.board_name("text/topmonth.ans");
  const RunResult check = box.run_check({}, {.date = kDay});
  EXPECT_EQ(check.exit_status, 0) << check.out;
  EXPECT_NE(
      check.out.find(console(
          "  " + topall +
          " stands in the board's text folder from before quorvane kept a record of "
          "its screens (an earlier release kept none): the next run keeps it as " +
          topall +
          ".quorvane-old1 and writes the screen of the bulletin of config.cfg's "
          "line 4 (Set ALLTIME \"topall.ans\") in its place; if it is one of the "
          "board's own files, give the bulletin another name\n")),
      std::string::npos)
      << check.out;
  const RunResult run = box.run({}, {.date = kDay});
  EXPECT_EQ(run.exit_status, 0) << run.out;
  EXPECT_EQ(run.out,
            banner() +
                console("Warning: " + topall +
                        " stood in the text folder before quorvane kept a record of its "
                        "screens; it is kept as " +
                        topall +
                        ".quorvane-old1, and the bulletin of config.cfg's line 4 (Set "
                        "ALLTIME \"topall.ans\") writes its screen in its place\n"
                        "Warning: " +
                        topmonth +
                        " stood in the text folder before quorvane kept a record of its "
                        "screens; it is kept as " +
                        topmonth +
                        ".quorvane-old, and the bulletin of config.cfg's line 5 (Set "
                        "ALLTIME \"topmonth.ans\") writes its screen in its place\n") +
                completed_notice());
  EXPECT_EQ(box.read("board/text/topall.ans.quorvane-old1"), "last night's topall.ans");
  EXPECT_EQ(box.read("board/text/topall.ans.quorvane-old"), "an older copy\r\n");
  EXPECT_EQ(box.read("board/text/topmonth.ans.quorvane-old"),
            "last night's topmonth.ans");
  EXPECT_EQ(box.read("board/text/topall.ans"), "Ann\r\n");
  EXPECT_EQ(box.read("screens.dat"),
            screen_record(box, {"board/text/topstat1.ans", "board/text/topstat2.ans",
                                "board/text/topall.ans", "board/text/topmonth.ans"}));
  // The next night writes its screens as ever, and keeps nothing more aside.
  const RunResult next = box.run({}, {.date = kDay});
  EXPECT_EQ(next.out, completed_output());
  EXPECT_FALSE(box.exists("board/text/topall.ans.quorvane-old2"));
}

// A record that is another program's file is never written over, and stops every run
// with a bulletin; without a bulletin the run goes on and leaves it.
TEST(ScreenRecord, ARecordThatIsAnotherProgramsFile) {
  Sandbox box;
  box.standard_board();
  box.write("screens.dat", "Name,Calls\r\nAnn,4\r\n");
  EXPECT_EQ(box.run().out, completed_output());
  EXPECT_EQ(box.read("screens.dat"), "Name,Calls\r\nAnn,4\r\n");
  write_config(box, "Set ALLTIME \"topall.ans\"\r\n");
  box.write("topall.ans", "$CN1\r\n");
  const Snapshot before = snapshot(box);
  const RunResult run = box.run();
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.out,
            banner() + stopped_with("Can't use quorvane's record of its screens:\n " +
                                    box.program_name("screens.dat") +
                                    "\n It is no record of quorvane's. Without it "
                                    "quorvane writes no bulletin's screen: move "
                                    "it away, and the next run starts a new one. "
                                    "Nothing was written."));
  EXPECT_EQ(differences(before, snapshot(box)), "");
  EXPECT_EQ(box.run_check({}).exit_status, 3);
}

}  // namespace
}  // namespace quorvane::e2e
