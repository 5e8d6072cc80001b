// The board's users.dat, seen from outside: who is ranked, and a file that is not there.
#include "e2e/program.h"
#include "gtest/gtest.h"

namespace quorvane::e2e {
namespace {

// Output is compared whole, so a notice or partial report printed before the stop message would
// fail this too. Neither screen may exist afterwards, not even as an empty file.
TEST(UserFile, MissingStopsTheRunBeforeAnyReport) {
  Sandbox box;
  box.standard_board({.users_file = false});
  RunResult result = box.run();
  EXPECT_EQ(result.out,
            banner() + stopped_with(users_unreadable(box.board_name("data/users.dat"))));
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_FALSE(box.exists("board/text/topstat1.ans"));
  EXPECT_FALSE(box.exists("board/text/topstat2.ans"));
}

TEST(UserFile, PathWithoutItsBackslashIsJoinedAsWritten) {
  Sandbox box;
  // Without a ready-made config.cfg, the one written next decides the path. Alice is on the board,
  // so only the joined path can make the run stop.
  box.standard_board({.users = {{.name = "Alice"}}, .config = false});
  box.write("config.cfg",
            "Set PATH \"board\"\r\nSet TOPUD \"66\"\r\nSet TOPPC \"70\"\r\n");
  RunResult result = box.run();
  // board + data\users.dat is boarddata\users.dat, which is not there.
  EXPECT_EQ(result.out,
            banner() + stopped_with(users_unreadable(
                           on_win32() ? "boarddata\\users.dat" : "boarddata/users.dat")));
  EXPECT_EQ(result.exit_status, 1);
}

// Levels 199 and -1 are ranked while 200 and 255 are not, despite Dee's and Sysop's higher
// counters. Ann and Cid tie on 5 uploads and 5 calls, Ann and Ben on 3 posts; the earlier record
// comes first each time. Downloads run 32767, 1, 0, -1, so zero and negative counts still hold a
// place, ordered as signed numbers.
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
  // Four users are left for five places, so each line ends in a bare comma. Fritz's 45-character
  // name comes out as its first 30.
  box.write("topud.ans", "U:$UN1,$UN2,$UN3,$UN4,$UN5\nD:$DN1,$DN2,$DN3,$DN4,$DN5\n");
  box.write("toppc.ans",
            "C:$CN1,$CN2,$CN3,$CN4,$CN5\nP:$PN1/$PO1,$PN2/$PO2,$PN3,$PN4,$PN5\n");
  RunResult result = box.run();
  EXPECT_EQ(result.out, completed_output());
  EXPECT_EQ(result.exit_status, 0);
  // Eva's length byte counts as negative: she has no name, and is no user.
  EXPECT_EQ(box.read("board/text/topstat1.ans"),
            "U:Ben,Ann,Cid,Fritz the very long named call,\r\n"
            "D:Cid,Fritz the very long named call,Ben,Ann,\r\n");
  EXPECT_EQ(box.read("board/text/topstat2.ans"),
            "C:Ben,Ann,Cid,Fritz the very long named call,\r\n"
            "P:Cid/2147483647,Ann/3,Ben,Fritz the very long named call,\r\n");
}

// The board's record layout, written from literal offsets and the literal record size
// of 585 bytes, not from the program's own constants: a fixture that moved with them
// could not catch a wrong offset or size.
std::string board_record(const std::string& name, int level, int calls, int downloads,
                         int download_k, int uploads, int upload_k, int posts) {
  std::string record(585, '\0');
  // Filler makes nearly every byte outside the written fields nonzero. A field read too wide or at
  // a shifted offset then picks up noise: downloads end at 392, and 393 is filler.
  for (std::size_t i = 0; i < record.size(); ++i) record[i] = static_cast<char>(0xA5 ^ i);
  record[0] = 0;  // the user's flags: none
  // Stores the low byte first: 310 (0x136) in four bytes is 36 01 00 00, and -1 in two is FF FF.
  auto put = [&record](std::size_t offset, long value, int width) {
    for (int i = 0; i < width; ++i)
      record[offset + i] = static_cast<char>(value >> (8 * i));
  };
  put(1, static_cast<long>(name.size()), 1);
  // Replaces exactly as many bytes as the name has, so the record stays 585 long and later offsets
  // hold. Filler follows the name, so a reader must stop at the length byte.
  record.replace(2, name.size(), name);
  put(366, level, 2);
  put(385, calls, 4);
  put(391, downloads, 2);
  put(395, download_k, 4);
  put(403, uploads, 4);
  put(407, upload_k, 4);
  put(411, posts, 4);
  return record;
}

TEST(UserFile, ReadsTheBoardsRecordLayout) {
  Sandbox box;
  // Uploads fall from Ann to Cy while downloads, calls and posts rise, and the ranked users'
  // values all differ, so a swapped field or user shows in the screens. The tail is one byte short
  // of a record: it is warned of, and the run still completes.
  box.write("board/data/users.dat",
            board_record("Ann Archer", 20, 310, 41, 4100, 52, 5200, 63) +
                board_record("The Sysop", 255, 999, 999, 999, 999, 999, 999) +
                board_record("Bo", 199, 320, 42, 4200, 51, 5100, 64) +
                board_record("Cy Third", -1, 330, 43, 4300, 50, 5000, 65) +
                std::string(584, 'x'));  // a tail that is no whole record
  box.make_folder("board/text");
  box.write_config(150, 150);
  box.write("topud.ans",
            "$UN1 $UF1 $UK1/$UN2 $UF2 $UK2/$UN3/$UN4.\n"
            "$DN1 $DF1 $DK1/$DN2 $DF2 $DK2/$DN3/$DN4.\n");
  // The third place shows its name alone, and the empty fourth leaves nothing between slash and
  // full stop.
  box.write("toppc.ans", "$CN1 $CA1/$CN2 $CA2/$CN3/$PN1 $PO1/$PN2 $PO2/$PN3/$PN4.\n");
  RunResult result = box.run();
  EXPECT_EQ(result.out, banner() + part_record_warning(584) + completed_notice());
  EXPECT_EQ(box.read("board/text/topstat1.ans"),
            "Ann Archer 52 5200/Bo 51 5100/Cy Third/.\r\n"
            "Cy Third 43 4300/Bo 42 4200/Ann Archer/.\r\n");
  EXPECT_EQ(box.read("board/text/topstat2.ans"),
            "Cy Third 330/Bo 320/Ann Archer/Cy Third 65/Bo 64/Ann Archer/.\r\n");
}

// An empty place shows blank numbers, not 0. These templates end in CR LF already, and the screens
// must not gain a second CR.
TEST(UserFile, EmptyFileGivesEmptyPlaces) {
  Sandbox box;
  box.standard_board({.users = {},
                      .topud_template = "[$UN1|$UF1|$UK1]\r\n",
                      .toppc_template = "[$PN5|$PO5]\r\n"});
  RunResult result = box.run();
  EXPECT_EQ(result.out, completed_output());
  EXPECT_EQ(box.read("board/text/topstat1.ans"), "[||]\r\n");
  EXPECT_EQ(box.read("board/text/topstat2.ans"), "[|]\r\n");
}

}  // namespace
}  // namespace quorvane::e2e
