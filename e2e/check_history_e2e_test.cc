// quorvane-check's report on history.dat, on both builds with the day set from outside:
// what the history holds and what the next run does with it, a bad one as a finding,
// and nothing at all where no history.dat stands.
#include <string>

#include "e2e/program.h"
#include "gtest/gtest.h"
#include "history/history_file.h"

namespace quorvane::e2e {
namespace {

// Ann and Bob followed since 2027-03-02 in a month that has not ended.
std::string month_history() {
  History history;
  history.users.add("Ann", 0);
  history.users.add("Bob", 1);
  history.periods.push_back({PeriodKind::month,
                             {{2027, 3, 1}, {2027, 3, 31}},
                             {2027, 3, 2},
                             {{0, 0, 0, 0, 2, 0}, {0, 0, 0, 0, 1, 0}},
                             std::nullopt,
                             {2027, 3, 2}});
  return history_bytes(history);
}

const Board kTwoUsers{
    .users = {{.name = "Ann", .calls = 4}, {.name = "Bob", .calls = 1}}};

// The board with a month's bulletin, which has history.dat read.
void lay_out(Sandbox& box) {
  box.standard_board(kTwoUsers);
  box.write("config.cfg", "Set PATH \"" + box.path_setting("board") +
                              "\"\r\nSet TOPUD \"66\"\r\nSet TOPPC \"70\"\r\n"
                              "Set MONTH \"topmonth.ans\"\r\n");
  box.write("topmonth.ans", "$CN1\r\n");
}

TEST(CheckHistory, TellsWhatTheHistoryHoldsOnTheDaySet) {
  Sandbox box;
  lay_out(box);
  box.write("history.dat", month_history());
  const std::string block = console(box.program_name("history.dat") +
                                    ", as quorvane will read it:\n"
                                    "  2 users followed\n"
                                    "  month: 2027-03-01 to 2027-03-31, its baseline "
                                    "taken 2027-03-02 of 2 users");
  const std::string rolls = console("; the next run ends it and starts a new month\n");
  RunResult result = box.run_check({}, {.date = "2027-03-31 23:59"});
  EXPECT_EQ(result.exit_status, 0) << result.out;
  const std::size_t at = result.out.find(block);
  ASSERT_NE(at, std::string::npos) << result.out;
  // Nothing is said yet of the next run.
  EXPECT_EQ(result.out.substr(at + block.size(), console("\n").size()), console("\n"))
      << result.out;
  result = box.run_check({}, {.date = "2027-04-01 00:01"});
  EXPECT_NE(result.out.find(block + rolls), std::string::npos) << result.out;
  EXPECT_EQ(box.read("history.dat"), month_history());
}

// The period lists start again: the verdict says so, and callers would see it.
TEST(CheckHistory, ABadHistoryIsAFindingAndStaysWhereItIs) {
  Sandbox box;
  lay_out(box);
  box.write("history.dat", "Name,Calls\r\nAnn,4\r\n");
  const RunResult result = box.run_check({}, {.date = "2027-03-09"});
  EXPECT_EQ(result.exit_status, 1) << result.out;
  EXPECT_NE(result.out.find("but the period lists start again"), std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find(console(
                "  history.dat cannot be used: quorvane warns \"Warning: history.dat is "
                "another program's file (kept as history.bad); the period lists start "
                "again today\", keeps it as history.bad and starts every period list "
                "again; put back a good history.dat from the board's backup before the "
                "next run, or let that run start them\n")),
            std::string::npos)
      << result.out;
  EXPECT_EQ(box.read("history.dat"), "Name,Calls\r\nAnn,4\r\n");
  EXPECT_FALSE(box.exists("history.bad"));
}

// Before the first run there is no history.dat: the checker says that the next run
// starts the period lists, and nothing else of it.
TEST(CheckHistory, BeforeTheFirstRun) {
  Sandbox box;
  lay_out(box);
  const RunResult result = box.run_check({}, {.date = "2027-03-09"});
  EXPECT_NE(
      result.out.find(console(box.program_name("history.dat") +
                              ", as quorvane will read it:\n"
                              "  none yet: the next run starts the period lists\n\n")),
      std::string::npos)
      << result.out;
  EXPECT_EQ(result.exit_status, 0) << result.out;
}

}  // namespace
}  // namespace quorvane::e2e
