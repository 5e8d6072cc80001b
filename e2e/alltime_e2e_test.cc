// Ten places, the board's totals, the date and readable numbers on every screen, and
// the bulletins that config.cfg adds, seen from outside on both builds: the screens
// byte for byte, the stops on a bad bulletin before anything is written, and what
// quorvane-check shows of them.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bulletins/messages.h"
#include "e2e/program.h"
#include "e2e/tree.h"
#include "gtest/gtest.h"
#include "templates/messages.h"

namespace quorvane::e2e {
namespace {

namespace fs = std::filesystem;

// Bob leads the uploads and the calls, Ann the downloads and the posts; a sysop, whom
// no list shows.
// clang-format off
const std::vector<UserFields> kUsers = {
    {.name = "Ann", .calls = 9, .downloads = 30, .download_k = 1023, .uploads = 41230, .upload_k = 1234567, .posts = 5},
    {.name = "Bob", .calls = 50, .downloads = 2, .download_k = 1, .uploads = 41231, .upload_k = 102400, .posts = 0},
    {.name = "Sysop", .level = 255, .calls = 999, .uploads = 999, .posts = 999},
};
// clang-format on

constexpr char kDay[] = "2027-03-09 fixed";

// config.cfg pointing at board/ with the stock chunk sizes and `lines` after them.
void write_config(Sandbox& box, const std::string& lines) {
  box.write("config.cfg", "Set PATH \"" + box.path_setting("board") +
                              "\"\r\nSet TOPUD \"66\"\r\nSet TOPPC \"70\"\r\n" + lines);
}

void lay_out(Sandbox& box, const std::string& topud, const std::string& lines) {
  box.standard_board(
      {.users = kUsers, .topud_template = topud, .toppc_template = "$CN1 $CA1\r\n"});
  write_config(box, lines);
}

// Without FIELDS the stock templates keep their tables and chunks: the full set's
// tokens stay as text. With it they are live, in either template.
TEST(AllTime, TheStockTemplatesWithAndWithoutFields) {
  const std::string art = "$UN1 $UN6 $UFT $DAT;$CN1 $USR $PNT\r\n";
  const struct {
    const char* what;
    std::string lines;
    std::string screen;
    std::string warnings;
    std::string topstat2 = "Bob 50\r\n";
  } cases[] = {
      {"without FIELDS", "", "Bob $UN6 $UFT $DAT;$CN1 $USR $PNT\r\n",
       look_alike_line("topud.ans", "line 1, column 6", "$UN6",
                       "not a token: places are 1 to 5") +
           look_alike_line("topud.ans", "line 1, column 21", "$CN1",
                           "not a token of this report: it belongs to the other "
                           "template")},
      {"with FIELDS", "Set FIELDS \"fixed\"\r\n",
       "Bob       82461 03/09/27;Bob     2    1\r\n", "", "Bob    50\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Sandbox box;
    lay_out(box, art, c.lines);
    const RunResult result = box.run({}, {.date = kDay});
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.out, banner() + c.warnings + completed_notice());
    EXPECT_EQ(box.read("board/text/topstat1.ans"), c.screen);
    EXPECT_EQ(box.read("board/text/topstat2.ans"), c.topstat2);
  }
}

// SIZES and NUMBERS write the numbers of the stock screens too, with FIELDS or not.
TEST(AllTime, SizesAndNumbersOnTheStockScreens) {
  const struct {
    std::string lines;
    std::string topstat1;
  } cases[] = {
      {"", "Bob 41231 102400;Ann 41230 1234567;Ann 30 1023\r\n"},
      {"Set NUMBERS \"grouped\"\r\n",
       "Bob 41,231 102,400;Ann 41,230 1,234,567;Ann 30 1,023\r\n"},
      {"Set SIZES \"Auto\"\r\n", "Bob 41231 100 MB;Ann 41230 1.2 GB;Ann 30 1023 KB\r\n"},
      {"Set SIZES \"auto\"\r\nSet NUMBERS \"GROUPED\"\r\nSet FIELDS \"fixed\"\r\n",
       "Bob  41,231 100 MB;Ann  41,230 1.2 GB;Ann    30 1,023 KB\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    Sandbox box;
    lay_out(box, "$UN1 $UF1 $UK1;$UN2 $UF2 $UK2;$DN1 $DF1 $DK1\r\n", c.lines);
    const RunResult result = box.run();
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.out, banner() + completed_notice());
    EXPECT_EQ(box.read("board/text/topstat1.ans"), c.topstat1);
  }
}

const std::string kGlance =
    "$CN1 $CA1 $CN2 $CA2 $CN3;$PN1 $PO1;$UN1 $UK1;$DN1 $DK1\r\n"
    "$USR users, $CAT calls, $UFT files ($UKT) on $DAT $un1\r\n";

// Bulletins that config.cfg adds come after the stock screens, in the order of their
// lines, with the full set live and the date in the DATES format.
TEST(AllTime, AddedBulletinsShowTheWholeBoard) {
  const struct {
    std::string dates;
    std::string date;
  } cases[] = {
      {"", "03/09/27"},
      {"Set DATES \"MM/DD/YY\"\r\n", "03/09/27"},
      {"Set DATES \"dd/mm/yy\"\r\n", "09/03/27"},
      {"Set DATES \"YY/MM/DD\"\r\n", "27/03/09"},
      {"Set DATES \"yyyy-mm-dd\"\r\n", "2027-03-09"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dates);
    Sandbox box;
    lay_out(box, "$UN1\r\n",
            "Set ALLTIME \"topall.ans\"\r\nSet VACANT \"-\"\r\nSet ALLTIME "
            "\"Second.ANS\"\r\nSet NUMBERS \"grouped\"\r\nSet SIZES \"auto\"\r\n" +
                c.dates);
    box.write("topall.ans", kGlance);
    box.write("topall.asc", "$UN0;$DNT $DFT $DKT\r\n");
    box.write("Second.ANS", "$PN2;$POT\r\n");
    const RunResult result = box.run({}, {.date = kDay});
    EXPECT_EQ(result.exit_status, 0);
    const ScreenDescriptor topall{"ANSI", "topall.ans", "topall.ans", true};
    EXPECT_EQ(result.out, banner() +
                              console(quorvane::look_alike_warning(
                                  topall, "line 2, column 51", "$un1",
                                  "not a token: tokens are upper case")) +
                              completed_notice());
    EXPECT_EQ(box.read("board/text/topall.ans"),
              "Bob 50 Ann 9 -;Ann 5;Bob 100 MB;Ann 1,023 KB\r\n"
              "2 users, 59 calls, 82,461 files (1.3 GB) on " +
                  c.date + " $un1\r\n");
    EXPECT_EQ(box.read("board/text/topall.asc"), "-;2 32 1.0 MB\r\n");
    EXPECT_EQ(box.read("board/text/Second.ANS"), "Bob;5\r\n");
    EXPECT_FALSE(box.exists("board/text/Second.ASC"));
    EXPECT_EQ(box.read("board/text/topstat1.ans"), "Bob\r\n");
  }
}

// The board's totals add up in 64 bits on both builds, quorvane.exe a 32-bit program:
// two users at the most a record holds pass 2^32, and a negative count adds nothing.
TEST(AllTime, TotalsPastThirtyTwoBits) {
  constexpr int32_t kMost = 2147483647;
  const std::vector<UserFields> users = {
      {.name = "Ann",
       .calls = kMost,
       .download_k = kMost,
       .uploads = kMost,
       .upload_k = kMost,
       .posts = kMost},
      {.name = "Bob",
       .calls = kMost,
       .download_k = kMost,
       .uploads = kMost,
       .upload_k = kMost,
       .posts = kMost},
      {.name = "Cy",
       .calls = -5,
       .download_k = -5,
       .uploads = -5,
       .upload_k = -5,
       .posts = -5},
  };
  const struct {
    std::string lines;
    std::string screen;
  } cases[] = {
      {"", "4294967294 4294967294 4294967294 4294967294 4294967294 2 2 3\r\n"},
      {"Set NUMBERS \"grouped\"\r\nSet SIZES \"auto\"\r\n",
       "4,294,967,294 4.0 TB 4.0 TB 4,294,967,294 4,294,967,294 2 2 3\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines);
    Sandbox box;
    box.standard_board(
        {.users = users, .topud_template = "$UN1\r\n", .toppc_template = "$CN1\r\n"});
    write_config(box, "Set ALLTIME \"totals.ans\"\r\n" + c.lines);
    box.write("totals.ans", "$UFT $UKT $DKT $CAT $POT $UNT $CNT $USR\r\n");
    const RunResult result = box.run();
    EXPECT_EQ(result.exit_status, 0) << result.out;
    EXPECT_EQ(box.read("board/text/totals.ans"), c.screen);
  }
}

// Each bad name or clash stops the run before anything is written, naming its line.
TEST(AllTime, ABadBulletinNameStopsBeforeAnythingIsWritten) {
  struct Case {
    std::string name;
    BulletinNameProblem problem;
    std::size_t other_line = 0;
  };
  const std::vector<Case> cases = {
      {"", BulletinNameProblem::empty},
      {"text/x.ans", BulletinNameProblem::folder},
      {"..\\topud.ans", BulletinNameProblem::folder},
      {"..", BulletinNameProblem::dots},
      {"to\x01p.ans", BulletinNameProblem::control_byte},
      {"Config.CFG", BulletinNameProblem::own_file},
      {"toppc.ans", BulletinNameProblem::own_file},
      {"topstat1.asc", BulletinNameProblem::stock_screen},
      {"first.asc", BulletinNameProblem::other_bulletin, 4},
      // Names that the sweep of a killed run's leftovers would take.
      {"history.dat.quorvane-new", BulletinNameProblem::new_file_name},
      {"first.ans.QUORVANE-NEW2", BulletinNameProblem::new_file_name},
      // Names that Windows reads as other files than they name, on both builds.
      {"C:topud.ans", BulletinNameProblem::drive},
      {"news:2", BulletinNameProblem::drive},
      {"topud.ans.", BulletinNameProblem::trailing},
      {"news.ans ", BulletinNameProblem::trailing},
      {"nul.ans", BulletinNameProblem::device},
      {"CON", BulletinNameProblem::device},
      {"prn.asc", BulletinNameProblem::device},
      {"Aux.ans", BulletinNameProblem::device},
      {"com1.ans", BulletinNameProblem::device},
      {"LPT9.ans", BulletinNameProblem::device},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Sandbox box;
    lay_out(box, "$UN1\r\n",
            "Set ALLTIME \"first.ans\"\r\nSet ALLTIME \"" + c.name + "\"\r\n");
    box.write("first.ans", "$UN1\r\n");
    // Its template is there, and stays.
    if (c.problem == BulletinNameProblem::new_file_name) box.write(c.name, "$UN1\r\n");
    const Snapshot before = snapshot(box);
    const RunResult result = box.run();
    EXPECT_EQ(result.exit_status, 1);
    const AddedBulletin bulletin{BulletinKind::alltime, c.name, "", 5};
    std::string message =
        quorvane::bad_bulletin_name(bulletin, c.problem, c.other_line).message();
    message.pop_back();
    EXPECT_EQ(result.out, banner() + stopped_with(message));
    EXPECT_EQ(differences(before, snapshot(box)), "");
  }
}

// A failure of the second bulletin stops the run there: the first has its new screen,
// the second keeps its old one.
TEST(AllTime, AFailureOfTheSecondBulletinKeepsTheFirstsNewScreen) {
  Sandbox box;
  lay_out(box, "$UN1\r\n", "Set ALLTIME \"one.ans\"\r\nSet ALLTIME \"two.ans\"\r\n");
  box.write("one.ans", "$CN1 $USR\r\n");
  box.write("board/text/one.ans", "last night's one\r\n");
  box.write("board/text/two.ans", "last night's two\r\n");
  box.write("screens.dat",
            screen_record(box, {"board/text/one.ans", "board/text/two.ans"}));
  const RunResult result = box.run();
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(result.out,
            banner() + stopped_with(
                           "ERROR!!!!! Can't Open ANSI Template For Reading:\n " +
                           box.program_name("two.ans") +
                           "\n This is the bulletin of config.cfg's line 5 (Set ALLTIME "
                           "\"two.ans\")."));
  EXPECT_EQ(box.read("board/text/one.ans"), "Bob 2\r\n");
  EXPECT_EQ(box.read("board/text/two.ans"), "last night's two\r\n");
}

// A bulletin's twin fails as a stock one does, after the ANSI screen is written: a
// one.asc that cannot be read, or a text\one.asc that cannot be written, stops the run
// at its bulletin, naming the line, and the twin's old screen stays.
TEST(AllTime, AFailureOfABulletinsTwinStopsThere) {
  const std::string line =
      "\n This is the bulletin of config.cfg's line 4 (Set ALLTIME "
      "\"one.ans\").";
  const struct {
    const char* what;
    const char* folder;  // a folder made where a file should be
    std::function<std::string(const Sandbox&)> message;
  } cases[] = {
      {"its twin template a folder", "one.asc",
       [](const Sandbox& box) {
         return template_unreadable(box.program_name("one.asc"));
       }},
      // Windows refuses the move over a folder as over a screen held open, and then
      // finds no plain file to write where it stands.
      {"its twin screen a folder", "board/text/one.asc",
       [](const Sandbox& box) {
         return screen_not_written(box.board_name("text/one.asc"),
                                   on_win32() ? kNoPlainFile : "");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Sandbox box;
    lay_out(box, "$UN1\r\n", "Set ALLTIME \"one.ans\"\r\n");
    box.write("one.ans", "$CN1 $USR\r\n");
    box.write("board/text/one.ans", "last night's one\r\n");
    if (std::string(c.folder) == "one.asc")
      box.write("board/text/one.asc", "last night's twin\r\n");
    else
      box.write("one.asc", "$CN1\r\n");
    box.make_folder(c.folder);
    box.write("screens.dat",
              screen_record(box, {"board/text/one.ans", "board/text/one.asc"}));
    const RunResult result = box.run();
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.out, banner() + stopped_with(c.message(box) + line));
    EXPECT_EQ(box.read("board/text/topstat1.ans"), "Bob\r\n");
    EXPECT_EQ(box.read("board/text/one.ans"), "Bob 2\r\n");
    if (std::string(c.folder) == "one.asc")
      EXPECT_EQ(box.read("board/text/one.asc"), "last night's twin\r\n");
    else
      EXPECT_TRUE(fs::is_directory(box.dir() / "board/text/one.asc"));
  }
}

// quorvane-check shows an added bulletin as the run writes it, and checks its template
// as it checks the stock ones.
TEST(AllTime, TheCheckerShowsAndChecksAnAddedBulletin) {
  Sandbox box;
  lay_out(box, "$UN1\r\n", "Set ALLTIME \"topall.ans\"\r\nSet ALLTIM \"x.ans\"\r\n");
  box.write("topall.ans", "$CN1 $UN7 $USR $cn1 $CC1\r\n");
  const RunResult show = box.run_check({"--show", "topall.ans"});
  EXPECT_EQ(show.exit_status, 1) << show.err;
  const RunResult check = box.run_check({"--verbose"});
  EXPECT_NE(check.out.find(console(
                box.program_name("topall.ans") +
                ": the bulletin of config.cfg's line 4 (Set ALLTIME \"topall.ans\"), "
                "expanded whole in one pass with every token\n")),
            std::string::npos)
      << check.out;
  for (const std::string line :
       {"  $CN1  line 1, column 1: replaced\n", "  $UN7  line 1, column 6: replaced\n",
        "  $cn1  line 1, column 16: not a token: tokens are upper case\n",
        "  $CC1  line 1, column 21: not a token: did you mean $CA1 or $CN1?\n",
        "  3 of 4 tokens replaced.\n", "Set ALLTIM \"x.ans\""})
    EXPECT_NE(check.out.find(console(line)), std::string::npos) << line << check.out;
  ASSERT_EQ(box.run().exit_status, 0);
  EXPECT_EQ(show.out, box.read("board/text/topall.ans"));
  EXPECT_EQ(show.out, "Bob  2 $cn1 $CC1\r\n");
  // A bad name is a stop for the checker too.
  write_config(box, "Set ALLTIME \"topud.ans\"\r\n");
  const RunResult stops = box.run_check({});
  EXPECT_EQ(stops.exit_status, 3) << stops.out;
  EXPECT_NE(stops.out.find("quorvane stops with \"Bad bulletin in config.cfg's line 4 "
                           "(Set ALLTIME \"topud.ans\")\""),
            std::string::npos)
      << stops.out;
  // --fix leaves the new keys' lines as they are.
  write_config(box,
               "Set ALLTIME \"topall.ans\"\r\nSet DATES \"YY/MM/DD\"\r\nSet SIZES "
               "\"auto\"\r\nSet NUMBERS \"grouped\"\r\n");
  const std::string config = box.read("config.cfg");
  box.run_check({"--fix"});
  EXPECT_EQ(box.read("config.cfg"), config);
}

// Without a board the checker shows a bulletin with its sample users: the totals are
// theirs, the ten places of each ranking added up.
TEST(AllTime, TheCheckerShowsABulletinsTotalsOfItsSampleUsers) {
  Sandbox box;
  box.standard_board({.users_file = false});
  write_config(box, "Set ALLTIME \"topall.ans\"\r\n");
  box.write("topall.ans", "$UKT $DKT $UFT $UNT $CAT $POT $USR\r\n");
  const RunResult show = box.run_check({"--show", "topall.ans"});
  // Kilobytes of 500 to 100 times 50 (40 down), and 50 to 10 for places 6 to 10.
  EXPECT_EQ(show.out, "82500 66000 1650 10 1650 1650 10\r\n");
  EXPECT_EQ(show.exit_status, 0) << show.err;
}

// An added bulletin saved as UTF-8 with its mark: the run warns of it as it reads it, and
// the checker names the mark and notes a field that its value overflows, in the words it
// has for the stock templates.
TEST(AllTime, AUtf8MarkAndAFieldTooNarrowInAnAddedBulletin) {
  Sandbox box;
  lay_out(box, "$UN1\r\n",
          "Set ALLTIME \"topall.ans\"\r\nSet FIELDS \"fixed\"\r\nSet SIZES \"auto\"\r\n");
  box.write("topall.ans", "\xEF\xBB\xBF$UKT|\r\n");
  const RunResult check = box.run_check({});
  for (const std::string line :
       {"  saved as UTF-8: the board shows its bytes as CP437 characters, and the art "
        "comes out garbled; save it as CP437 (DOS) text\n",
        // The mark's three bytes are three characters on the board's screen.
        "  note: $UKT  line 1, column 4: its field is 4 wide (no room after the token), "
        "its value 6: the rest of the line moves 2 columns right\n",
        "Nothing here stops quorvane, but a value overflows its field and a template "
        "is saved as UTF-8.\n"})
    EXPECT_NE(check.out.find(console(line)), std::string::npos) << line << check.out;
  EXPECT_EQ(check.exit_status, 1) << check.out;
  const RunResult run = box.run();
  EXPECT_EQ(run.out,
            banner() +
                console("Warning: topall.ans is saved as UTF-8; save it as CP437 (DOS) "
                        "text\n") +
                completed_notice());
  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(box.read("board/text/topall.ans"),
            "\xEF\xBB\xBF"
            "1.3 GB|\r\n");
}

}  // namespace
}  // namespace quorvane::e2e
