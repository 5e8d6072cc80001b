// What the cases of the board's safety share.
#include "e2e/safety.h"

#include "gtest/gtest.h"

namespace quorvane::e2e {

// Gives cases a board whose screens are known beforehand, and one check of how a run on it ended.
// A case takes a snapshot before the run and hands it to expect_outcome, which builds from it the
// state that should result and compares that with the sandbox as it stands.
const std::vector<UserFields> kAnnAndBob = {
    {.name = "Ann", .calls = 7, .uploads = 3},
    {.name = "Bob", .calls = 2, .uploads = 9},
};

// Copies kAnnAndBob while it is being initialised, so it has to stay below it in this file.
const Board kSafetyBoard = {.users = kAnnAndBob,
                            .topud = 150,
                            .toppc = 150,
                            .topud_template = "Uploads: $UN1 $UF1\r\n",
                            .toppc_template = "Calls: $CN1 $CA1\r\n"};

std::string board_art(int lines) {
  return repeat("\xdb\xb2\xb1 the board's art \xb1\xb2\xdb\r\n", lines);
}

Board with_art(const std::string& art) {
  Board board = kSafetyBoard;
  board.topud = 0;
  board.topud_template += art;
  return board;
}

std::string new_file(const std::string& screen, int index) {
  return screen + ".quorvane-new" + (index > 0 ? std::to_string(index) : "");
}

std::vector<std::string> beside_the_screens(const Sandbox& box) {
  std::vector<std::string> others;
  for (const std::string& name : files_in(box.dir() / "board/text"))
    if (name != "topstat1.ans" && name != "topstat2.ans") others.push_back(name);
  return others;
}

void expect_outcome(const Sandbox& box, const RunResult& result, const Snapshot& before,
                    bool completes, const std::string& in_the_way, bool recorded) {
  // Starting from `before` means that a stopped run must leave it exactly so, and that a leftover
  // new file shows as a difference even after a complete one.
  Snapshot expected = before;
  if (completes) {
    EXPECT_EQ(result.out, completed_output());
    EXPECT_EQ(result.exit_status, 0);
    put_screen(expected, kTopstat1, kScreen1);
    put_screen(expected, kTopstat2, kScreen2);
    if (recorded) put_screen_record(expected, box, {kTopstat1, kTopstat2});
  } else {
    EXPECT_EQ(result.out,
              banner() + stopped_with(screen_not_written(
                             box.board_name("text/topstat1.ans"), in_the_way)));
    EXPECT_EQ(result.exit_status, 1);
  }
  EXPECT_EQ(differences(expected, snapshot(box)), "");
}

}  // namespace quorvane::e2e
