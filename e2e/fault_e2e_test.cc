// Bad data and a misbehaving disk: the program writes correct screens or stops with its
// message and exit status 1, and never touches users.dat or config.cfg.
#include <unistd.h>

#include "e2e/program.h"
#include "gtest/gtest.h"

namespace quorvane::e2e {
namespace {

// Tests that need control over the native process: a shim, limits.
class NativeFault : public testing::Test {
 protected:
  void SetUp() override {
    if (on_win32()) GTEST_SKIP() << "needs control over the native process";
  }
};

TEST_F(NativeFault, UsersRemovedBetweenTheRunsStopsTheSecond) {
  Sandbox box;
  box.make_board({{.name = "Ann", .calls = 4, .uploads = 3}});
  box.write_config(66, 70);
  box.write("topud.ans", "Up: $UN1 $UF1\r\n");
  box.write("toppc.ans", "Calls: $CN1\r\n");
  RunResult result = box.run({}, {.preload = QUORVANE_REMOVE_USERS_SHIM});
  EXPECT_EQ(result.out, banner() + stopped_with("Unable to read/open Users.dat!"));
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(box.read("board/text/topstat1.ans"), "Up: Ann 3\r\n");
  EXPECT_FALSE(box.exists("board/text/topstat2.ans"));
  EXPECT_FALSE(box.exists("board/data/users.dat")) << "the shim did not run";
}

TEST(Fault, ReadOnlyTextFolderStopsTheRun) {
  if (!can_run_unprivileged()) GTEST_SKIP() << kNoUnprivilegedWine;
  Sandbox box;
  box.make_board({{.name = "Ann"}});
  box.write_config(66, 70);
  box.write("topud.ans", "$UN1\r\n");
  box.write("toppc.ans", "$CN1\r\n");
  std::filesystem::permissions(
      box.dir() / "board/text",
      std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  RunResult result = box.run({}, {.unprivileged = true});
  EXPECT_EQ(result.out, banner() + stopped_with("\n\nError creating ANSI " +
                                                box.board_name("text/topstat1.ans")));
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_FALSE(box.exists("board/text/topstat1.ans"));
}

class MemoryFault : public NativeFault {
 protected:
  void SetUp() override {
    NativeFault::SetUp();
    if (IsSkipped()) return;
    if (QUORVANE_SANITIZED)
      GTEST_SKIP() << "the sanitizers reserve more memory than the limit";
  }
  static constexpr long kLimit = 96L << 20;
};

TEST_F(MemoryFault, ABoardOfManyUsersNeedsNoMoreMemoryThanAFewUsers) {
  // 200,000 users, 117 MB of users.dat: more than the memory the run may take, which
  // holds no more than the five leaders of each ranking.
  Sandbox box;
  std::vector<UserFields> users;
  users.reserve(200000);
  for (int i = 0; i < 200000; ++i)
    users.push_back({.name = "Caller no. " + std::to_string(i),
                     .calls = i % 1000,
                     .uploads = i % 777});
  box.make_board(users);
  box.write_config(66, 70);
  box.write("topud.ans", "$UN1 $UF1\r\n");
  box.write("toppc.ans", "$CN5 $CA5\r\n");
  RunResult result = box.run({}, {.memory_limit = kLimit});
  EXPECT_EQ(result.out, completed_output());
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(box.read("board/text/topstat1.ans"), "Caller no. 776 776\r\n");
  EXPECT_EQ(box.read("board/text/topstat2.ans"), "Caller no. 4999 999\r\n");
}

TEST_F(MemoryFault, AScreenTooLargeForTheMemory) {
  // Every chunk of four characters is a token that a name of 30 characters replaces:
  // an 8 MB template makes a screen of 60 MB.
  Sandbox box;
  box.make_board({{.name = std::string(30, 'N')}});
  box.write_config(4, 70);
  box.write("topud.ans", repeat("$UN1", 2 << 20));
  box.write("toppc.ans", "$CN1\r\n");
  RunResult result = box.run({}, {.memory_limit = kLimit});
  EXPECT_EQ(result.out,
            banner() + "Malloc Failed For Holding Parsed ANSI\n" + pause_text());
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_FALSE(box.exists("board/text/topstat1.ans"));
}

TEST_F(MemoryFault, MemoryRunningOutElsewhereStillStopsTheRun) {
  // A config.cfg larger than the memory: neither the users nor the chunks are to blame.
  Sandbox box;
  box.make_board({{.name = "Ann"}});
  box.write("config.cfg",
            "Set PATH \"" + std::string(kLimit + (4 << 20), 'x') + "\"\r\n");
  box.write("topud.ans", "$UN1\r\n");
  box.write("toppc.ans", "$CN1\r\n");
  RunResult result = box.run({}, {.memory_limit = kLimit});
  EXPECT_EQ(result.out, banner() + "You do not have enough memory for this program!\n" +
                            pause_text());
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_FALSE(box.exists("board/text/topstat1.ans"));
}

TEST(Fault, OneMegabyteTemplateWithoutLineEnds) {
  Sandbox box;
  box.make_board({{.name = "Ann", .uploads = 5}});
  box.write_config(100, 70);
  std::string art(1 << 20, '\xdb');
  art.replace(500000, 4, "$UN1");  // inside one chunk of 100
  art.replace(700098, 4, "$UF1");  // cut by the boundary at 700100
  box.write("topud.ans", art);
  box.write("toppc.ans", "");
  RunResult result = box.run();
  EXPECT_EQ(result.out, banner() + tokens_left_line("topud.ans", 1, "topstat1.ans", 100) +
                            console("Program Completed!\n"));
  std::string expected = art;
  expected.replace(500000, 4, "Ann");
  EXPECT_EQ(box.read("board/text/topstat1.ans"), expected);
}

TEST(Fault, LargeBoard) {
  // 100,000 users natively; Wine opens files far more slowly, so 10,000 there.
  const int count = on_win32() ? 10000 : 100000;
  const int modulus = count / 10 * 3;
  std::vector<UserFields> users;
  users.reserve(count);
  for (int i = 0; i < count; ++i) {
    users.push_back({.name = "U" + std::to_string(i),
                     .level = static_cast<int16_t>(i % 10 == 0 ? 250 : 10),
                     .downloads = static_cast<int16_t>(i % modulus),
                     .uploads = i});
  }
  Sandbox box;
  box.make_board(users);
  box.write_config(150, 70);
  box.write("topud.ans", "$UN1 $UF1|$UN5|$DN1,$DN2,$DN3,$DN4,$DN5\r\n");
  box.write("toppc.ans", "");
  RunResult result = box.run();
  EXPECT_EQ(result.out, completed_output());
  auto u = [](int i) { return "U" + std::to_string(i); };
  const int top = modulus - 1;
  EXPECT_EQ(box.read("board/text/topstat1.ans"),
            u(count - 1) + " " + std::to_string(count - 1) + "|" + u(count - 5) + "|" +
                u(top) + "," + u(top + modulus) + "," + u(top + 2 * modulus) + "," +
                u(top - 1) + "," + u(top - 1 + modulus) + "\r\n");
}

}  // namespace
}  // namespace quorvane::e2e
