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

// users.dat lost to the run in its middle, by the shim, at the moment a case names:
// taken away, or a read that fails as on a bad disk. The run stops with its message at
// the next record read, at once, never hanging on a FIFO or crashing, and never going
// on with the users read before.
struct LostUsers {
  const char* name;
  std::string shim;     // QUORVANE_USERS_SHIM
  std::string screen1;  // topstat1.ans afterwards; empty: not written
  bool taken_away;      // users.dat is no file afterwards
};

class UsersLostInTheRun : public NativeFault,
                          public testing::WithParamInterface<LostUsers> {};

TEST_P(UsersLostInTheRun, StopsTheRunAtTheNextRead) {
  const LostUsers& c = GetParam();
  Sandbox box;
  // Three users: each report counts them in four reads, then reads them in three.
  box.standard_board({.users = {{.name = "Ann", .calls = 4, .uploads = 3},
                                {.name = "Bob", .calls = 2, .uploads = 1},
                                {.name = "Cy", .calls = 9, .uploads = 8}},
                      .topud_template = "Up: $UN1 $UF1\r\n",
                      .toppc_template = "Calls: $CN1\r\n"});
  RunResult result = box.run({}, {.preload = QUORVANE_REMOVE_USERS_SHIM,
                                  .time_limit_seconds = 60,
                                  .users_may_vanish = c.taken_away,
                                  .environment = {"QUORVANE_USERS_SHIM=" + c.shim}});
  EXPECT_EQ(result.out,
            banner() + stopped_with(users_unreadable(box.board_name("data/users.dat"))));
  EXPECT_EQ(result.exit_status, 1);
  if (c.screen1.empty()) {
    EXPECT_FALSE(box.exists("board/text/topstat1.ans"));
  } else {
    EXPECT_EQ(box.read("board/text/topstat1.ans"), c.screen1);
  }
  EXPECT_FALSE(box.exists("board/text/topstat2.ans"));
  EXPECT_EQ(std::filesystem::is_regular_file(box.dir() / "board/data/users.dat"),
            !c.taken_away)
      << "the shim did not run";
}

INSTANTIATE_TEST_SUITE_P(
    Moments, UsersLostInTheRun,
    testing::Values(
        // As a board might between the two report runs.
        LostUsers{"RemovedBetweenTheReports", "after-screen1", "Up: Cy 8\r\n", true},
        // Between the opening for update and the opening for reading of one record.
        LostUsers{"RemovedWithinOneRecordRead", "after-update-open", "", true},
        // Once the first report's count of users has ended, before its pass over them.
        LostUsers{"BecomingAFifoAfterTheCount", "fifo-after-count", "", true},
        LostUsers{"BecomingAFolderAfterTheCount", "folder-after-count", "", true},
        // Read errors, by the read of users.dat that fails.
        LostUsers{"AReadErrorInTheCount", "fail-read-2", "", false},
        LostUsers{"AReadErrorAtTheCountsLastRead", "fail-read-4", "", false},
        LostUsers{"AReadErrorInThePass", "fail-read-6", "", false},
        LostUsers{"AReadErrorAtThePasssLastRecord", "fail-read-7", "", false},
        LostUsers{"AReadErrorInTheSecondReportsCount", "fail-read-9", "Up: Cy 8\r\n",
                  false},
        LostUsers{"AReadErrorInTheSecondReportsPass", "fail-read-13", "Up: Cy 8\r\n",
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

// A board file at which every read fails, on both builds: a link to the process's own
// memory file, a regular file that gives an I/O error at offset 0. users.dat stops the
// run with its message; of mystic.dat the run says that it does not check the board's
// version, and goes on.
TEST(Fault, BoardFilesThatGiveReadErrors) {
  if (!std::filesystem::exists("/proc/self/mem")) GTEST_SKIP() << "needs /proc";
  for (const std::string file : {"board/data/users.dat", "board/mystic.dat"}) {
    SCOPED_TRACE(file);
    Sandbox box;
    box.standard_board();
    std::filesystem::remove(box.dir() / file);
    std::filesystem::create_symlink("/proc/self/mem", box.dir() / file);
    RunResult result = box.run();
    if (file == "board/mystic.dat") {
      EXPECT_EQ(result.out,
                banner() + unreadable_board_data_warning() + completed_notice());
      EXPECT_EQ(result.exit_status, 0);
      EXPECT_EQ(box.read("board/text/topstat1.ans"), "Ann\r\n");
      EXPECT_EQ(box.read("board/text/topstat2.ans"), "Ann\r\n");
    } else {
      EXPECT_EQ(
          result.out,
          banner() + stopped_with(users_unreadable(box.board_name("data/users.dat"))));
      EXPECT_EQ(result.exit_status, 1);
      EXPECT_FALSE(box.exists("board/text/topstat1.ans"));
    }
  }
}

// users.dat's reads as strace's fault injection makes them: interrupted (EINTR) every
// third time, which the run asks again; or one that comes up short, with nothing read,
// where the file holds more, which the run takes for the read error it is, never for
// the end of the users.
TEST(Fault, UsersDatReadsInterruptedOrComingUpShort) {
  if (on_win32()) GTEST_SKIP() << "strace on the native build";
  const struct {
    const char* name;
    const char* inject;
    bool completes;
  } cases[] = {
      {"interrupted", "pread64:error=EINTR:when=3+3", true},
      {"short in the count", "pread64:retval=0:when=2", false},
      {"short in the pass", "pread64:retval=0:when=6", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Sandbox box;
    box.standard_board({.users = {{.name = "Ann", .calls = 4, .uploads = 3},
                                  {.name = "Bob", .calls = 2, .uploads = 1},
                                  {.name = "Cy", .calls = 9, .uploads = 8}},
                        .topud_template = "Up: $UN1 $UF1\r\n",
                        .toppc_template = "Calls: $CN1\r\n"});
    const std::string users = (box.dir() / "board/data/users.dat").string();
    const RunResult result =
        box.run({}, {.strace = {"-P", users, "-e", std::string("inject=") + c.inject}});
    if (c.completes) {
      EXPECT_EQ(result.out, banner() + completed_notice());
      EXPECT_EQ(box.read("board/text/topstat1.ans"), "Up: Cy 8\r\n");
      EXPECT_EQ(box.read("board/text/topstat2.ans"), "Calls: Cy\r\n");
    } else {
      EXPECT_EQ(
          result.out,
          banner() + stopped_with(users_unreadable(box.board_name("data/users.dat"))));
      EXPECT_EQ(result.exit_status, 1);
      EXPECT_FALSE(box.exists("board/text/topstat1.ans"));
    }
  }
}

// A template that gives a read error after its first piece (Set FIELDS "fixed" reads it
// in pieces of 64 KB), as on a bad disk: the run stops with its message, and writes no
// screen cut where the error came.
TEST(Fault, ATemplateReadThatFailsMidway) {
  Sandbox box;
  box.standard_board({.users = {{.name = "Ann", .calls = 3, .uploads = 2}},
                      .topud_template = std::string(100000, 'u') + "$UN1\r\n"});
  box.write("config.cfg", box.read("config.cfg") + "Set FIELDS \"fixed\"\r\n");
  const std::string topud = (box.dir() / "topud.ans").string();
  const RunResult result = box.run(
      {}, {.strace = {"-P", topud, "-e", "inject=read,pread64:error=EIO:when=2"}});
  EXPECT_EQ(result.out,
            banner() + stopped_with(template_unreadable(box.program_name("topud.ans"))));
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_FALSE(box.exists("board/text/topstat1.ans"));
  EXPECT_FALSE(box.exists("board/text/topstat2.ans"));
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
  box.standard_board({.users = users,
                      .topud_template = "$UN1 $UF1\r\n",
                      .toppc_template = "$CN5 $CA5\r\n"});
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
  box.standard_board({.users = {{.name = std::string(30, 'N')}},
                      .topud = 4,
                      .topud_template = repeat("$UN1", 2 << 20)});
  RunResult result = box.run({}, {.memory_limit = kLimit});
  EXPECT_EQ(result.out, banner() + stopped_with(no_memory_for_screen()));
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_FALSE(box.exists("board/text/topstat1.ans"));
}

TEST_F(MemoryFault, MemoryRunningOutElsewhereStillStopsTheRun) {
  // A config.cfg larger than the memory: neither the users nor the chunks are to blame.
  Sandbox box;
  box.standard_board({.users = {{.name = "Ann"}}, .config = false});
  box.write("config.cfg",
            "Set PATH \"" + std::string(kLimit + (4 << 20), 'x') + "\"\r\n");
  RunResult result = box.run({}, {.memory_limit = kLimit});
  EXPECT_EQ(result.out, banner() + stopped_with(no_memory()));
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_FALSE(box.exists("board/text/topstat1.ans"));
}

TEST(Fault, OneMegabyteTemplateWithoutLineEnds) {
  std::string art(1 << 20, '\xdb');
  art.replace(500000, 4, "$UN1");  // inside one chunk of 100
  art.replace(700098, 4, "$UF1");  // cut by the boundary at 700100
  Sandbox box;
  box.standard_board({.users = {{.name = "Ann", .uploads = 5}},
                      .topud = 100,
                      .topud_template = art,
                      .toppc_template = ""});
  RunResult result = box.run();
  EXPECT_EQ(result.out, banner() + tokens_left_line("topud.ans", 1, "topstat1.ans", 100) +
                            completed_notice());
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
  box.standard_board({.users = users,
                      .topud = 150,
                      .topud_template = "$UN1 $UF1/$UN5/$DN1,$DN2,$DN3,$DN4,$DN5\r\n",
                      .toppc_template = ""});
  RunResult result = box.run();
  EXPECT_EQ(result.out, completed_output());
  auto u = [](int i) { return "U" + std::to_string(i); };
  const int top = modulus - 1;
  EXPECT_EQ(box.read("board/text/topstat1.ans"),
            u(count - 1) + " " + std::to_string(count - 1) + "/" + u(count - 5) + "/" +
                u(top) + "," + u(top + modulus) + "," + u(top + 2 * modulus) + "," +
                u(top - 1) + "," + u(top - 1 + modulus) + "\r\n");
}

}  // namespace
}  // namespace quorvane::e2e
