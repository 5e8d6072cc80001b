// quorvane-check on the tokens of the full set in the stock templates, and --fix on the
// lines of the bulletins' and the numbers' keys, seen from outside.
#include <string>
#include <vector>

#include "e2e/check_cases.h"
#include "e2e/program.h"
#include "gtest/gtest.h"

namespace quorvane::e2e {
namespace {

const std::string kToLive =
    "  To make them live, write Set FIELDS \"fixed\" in config.cfg (every token then "
    "fills the room drawn behind it), or copy this template to a name of its own and "
    "add it as a bulletin: Set ALLTIME \"name.ans\".\n";

std::string kept_as_text(const std::string& tokens) {
  return console(
      "  Tokens of the full set that stay as text here, since the fields are not "
      "fixed:\n" +
      tokens + kToLive);
}

// Without fixed fields, each token of the full set beyond the report's own five places
// stays as text in a stock template: the checker names it, where it stands, with the
// line that makes it live, and its verdict counts it as a token left, as it counts the
// look-alikes. The status of a template's own check counts neither, as before.
TEST(CheckFullSet, NamesTheTokensAStockTemplateKeepsAsText) {
  Sandbox box;
  box.standard_board({.users = kMarkers,
                      .topud_template = "Top: $UN1 $UN6\r\n\t$UFT $DAT\r\n",
                      .toppc_template = "$CN1 of $USR\r\n"});
  const std::string topud = kept_as_text(
      "  $UN6  line 1, column 11\n  $UFT  line 2, column 9\n  $DAT  line 2, column 14\n");
  const RunResult one = box.run_check({"topud.ans"});
  EXPECT_NE(one.out.find(topud), std::string::npos) << one.out;
  EXPECT_EQ(one.exit_status, 0) << one.out;
  const RunResult setup = box.run_check({"--verbose"});
  EXPECT_NE(setup.out.find(topud), std::string::npos) << setup.out;
  EXPECT_NE(setup.out.find(kept_as_text("  $USR  line 1, column 9\n")), std::string::npos)
      << setup.out;
  EXPECT_NE(setup.out.find(console("Nothing here stops quorvane, but not every token is "
                                   "replaced.\n")),
            std::string::npos)
      << setup.out;
  EXPECT_EQ(setup.exit_status, 1) << setup.out;

  // The stock templates' own tokens alone leave nothing to name.
  box.write("topud.ans", "$UN1 $UF5\r\n");
  box.write("toppc.ans", "$CN1 $PO5\r\n");
  const RunResult own = box.run_check({"--verbose"});
  EXPECT_EQ(own.out.find("full set"), std::string::npos) << own.out;
  EXPECT_EQ(own.exit_status, 0) << own.out;

  // With fixed fields the checker names none of them.
  box.write("config.cfg", "Set PATH \"" + box.path_setting("board") +
                              "\"\r\nSet TOPUD \"66\"\r\nSet TOPPC \"70\"\r\n"
                              "Set FIELDS \"fixed\"\r\n");
  const std::string room(20, ' ');
  box.write("topud.ans", "$UFT" + room + "|$DAT" + room + "|\r\n");
  box.write("toppc.ans", "$CN1" + room + room + "|\r\n");
  const RunResult fixed = box.run_check({"--verbose"});
  EXPECT_EQ(fixed.out.find("full set"), std::string::npos) << fixed.out;
  EXPECT_EQ(fixed.exit_status, 0) << fixed.out;
}

// --fix mends the lines around them and leaves the lines of the bulletins' and the
// numbers' keys byte for byte.
TEST(CheckFullSet, FixLeavesTheNewLinesAsTheyAre) {
  Sandbox box;
  box.standard_board({.users = kMarkers});
  const std::string lines =
      "Set ALLTIME \"topall.ans\"\r\nSet DATES \"dd/mm/yy\"\r\nSet SIZES \"Auto\"\r\n"
      "Set NUMBERS \"grouped\"  \r\nSet WEEK \"topweek.ans\"\r\nSet MONTH "
      "\"topmonth.ans\"\r\nSet YEAR \"topyear.ans\"\r\nSet LASTWEEK \"lastweek.ans\"\r\n"
      "Set LASTMONTH \"toplast.ans\"\r\nSet LASTYEAR \"lastyear.ans\"\r\nSet FIRSTDAY "
      "\"sunday\"\r\n";
  const std::string path = box.program_name("board");
  box.write("config.cfg", "set path \"" + path + "\"\r\n" + lines +
                              "Set TOPUD \"66\"\r\nSet TOPPC \"70\"\r\n");
  const RunResult fixed = box.run_check({"--fix"}, {.config_may_change = true});
  const std::string separator = on_win32() ? "\\" : "/";
  EXPECT_EQ(box.read("config.cfg"), "Set PATH \"" + path + separator + "\"\r\n" + lines +
                                        "Set TOPUD \"66\"\r\nSet TOPPC \"70\"\r\n");
  EXPECT_EQ(fixed.out.find("config.cfg line 2:"), std::string::npos) << fixed.out;
}

}  // namespace
}  // namespace quorvane::e2e
