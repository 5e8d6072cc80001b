// The board's users.dat, seen from outside: who is ranked, and a file that is not there.
#include "e2e/program.h"
#include "gtest/gtest.h"

namespace quorvane::e2e {
namespace {

TEST(UserFile, MissingStopsTheRunBeforeAnyReport) {
  Sandbox box;
  box.make_folder("board/text");
  box.write_config(66, 70);
  box.write("topud.ans", "$UN1\r\n");
  box.write("toppc.ans", "$CN1\r\n");
  RunResult result = box.run();
  EXPECT_EQ(result.out, banner() + stopped_with("Unable to read/open Users.dat!"));
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_FALSE(box.exists("board/text/topstat1.ans"));
  EXPECT_FALSE(box.exists("board/text/topstat2.ans"));
}

TEST(UserFile, PathWithoutItsBackslashIsJoinedAsWritten) {
  Sandbox box;
  box.make_board({{.name = "Alice"}});
  box.write("config.cfg",
            "Set PATH \"board\"\r\nSet TOPUD \"66\"\r\nSet TOPPC \"70\"\r\n");
  box.write("topud.ans", "$UN1\r\n");
  box.write("toppc.ans", "$CN1\r\n");
  RunResult result = box.run();
  // board + data\users.dat is boarddata\users.dat, which is not there.
  EXPECT_EQ(result.out, banner() + stopped_with("Unable to read/open Users.dat!"));
  EXPECT_EQ(result.exit_status, 1);
}

TEST(UserFile, RanksEligibleUsersWithTiesInFileOrder) {
  Sandbox box;
  // clang-format off
  box.make_board({
      {.name = "Ann", .level = 20, .calls = 5, .downloads = -1, .uploads = 5, .posts = 3},
      {.name = "Sysop", .level = 255, .calls = 999, .downloads = 999, .uploads = 999, .posts = 999},
      {.name = "Ben", .level = 199, .calls = 9, .downloads = 0, .uploads = 9, .posts = 3},
      {.name = "Cid", .level = -1, .calls = 5, .downloads = 32767, .uploads = 5, .posts = 2147483647},
      {.name = "Dee", .level = 200, .calls = 50, .uploads = 50},
      {.name = "Eva", .name_length = 200, .calls = 7, .downloads = 4, .uploads = 7, .posts = -1},
      {.name = "Fritz the very long named caller of the board", .name_length = 45, .calls = 1,
       .downloads = 1, .uploads = 1, .posts = 0},
  });
  // clang-format on
  box.write_config(150, 150);
  box.write("topud.ans", "U:$UN1,$UN2,$UN3,$UN4,$UN5\nD:$DN1,$DN2,$DN3,$DN4,$DN5\n");
  box.write("toppc.ans",
            "C:$CN1,$CN2,$CN3,$CN4,$CN5\nP:$PN1/$PO1,$PN2/$PO2,$PN3,$PN4,$PN5\n");
  RunResult result = box.run();
  EXPECT_EQ(result.out, completed_output());
  EXPECT_EQ(result.exit_status, 0);
  // Eva's length byte counts as negative: her name is empty.
  EXPECT_EQ(box.read("board/text/topstat1.ans"),
            "U:Ben,,Ann,Cid,Fritz the very long named call\r\n"
            "D:Cid,,Fritz the very long named call,Ben,Ann\r\n");
  EXPECT_EQ(box.read("board/text/topstat2.ans"),
            "C:Ben,,Ann,Cid,Fritz the very long named call\r\n"
            "P:Cid/2147483647,Ann/3,Ben,Fritz the very long named call,\r\n");
}

TEST(UserFile, EmptyFileGivesEmptyPlaces) {
  Sandbox box;
  box.make_board({});
  box.write_config(66, 70);
  box.write("topud.ans", "[$UN1|$UF1|$UK1]\r\n");
  box.write("toppc.ans", "[$PN5|$PO5]\r\n");
  RunResult result = box.run();
  EXPECT_EQ(result.out, completed_output());
  EXPECT_EQ(box.read("board/text/topstat1.ans"), "[||]\r\n");
  EXPECT_EQ(box.read("board/text/topstat2.ans"), "[|]\r\n");
}

}  // namespace
}  // namespace quorvane::e2e
