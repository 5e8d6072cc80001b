// What a run reads is read only from a regular file of its own name: anything else at
// the name of users.dat, config.cfg or a template stops the run at once, and a NUL byte
// in the board's path names no other file.
#include <filesystem>
#include <string>

#include "e2e/program.h"
#include "e2e/safety.h"
#include "gtest/gtest.h"

namespace quorvane::e2e {
namespace {

namespace fs = std::filesystem;

// A FIFO could block the read, a device never end it, a folder or a socket mean
// nothing: each gives the file's own message at once, and is left as it is. The
// parameter is the input's name in the sandbox.
class NoRegularFile : public testing::TestWithParam<std::string> {};

TEST_P(NoRegularFile, StopsTheRunAtOnce) {
  const std::string input = GetParam();
  for (Kind kind : {Kind::fifo, Kind::folder, Kind::socket, Kind::device}) {
    SCOPED_TRACE(input + " is " + kind_name(kind));
    Sandbox box;
    box.standard_board(kSafetyBoard);
    plant(box, input, kind);
    const Snapshot before = snapshot(box);
    RunResult result = box.run({}, {.time_limit_seconds = 60});
    Snapshot expected = before;
    if (input == kUsersDat) {
      EXPECT_EQ(
          result.out,
          banner() + stopped_with(users_unreadable(box.board_name("data/users.dat"))));
    } else if (input == "config.cfg") {
      EXPECT_EQ(result.out,
                banner() + stopped_with(config_unreadable(box.program_name(input))));
    } else {
      EXPECT_EQ(result.out,
                banner() + stopped_with(template_unreadable(box.program_name(input))));
    }
    if (input == "toppc.ans") put_screen(expected, kTopstat1, kScreen1);
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(differences(expected, snapshot(box)), "");
    // The sandbox, as it is removed, would change the modes of what links lead to.
    if (kind == Kind::device) fs::remove(box.dir() / input);
  }
}

INSTANTIATE_TEST_SUITE_P(Inputs, NoRegularFile,
                         testing::Values(kUsersDat, "config.cfg", "topud.ans",
                                         "toppc.ans"),
                         [](const auto& info) {
                           return test_name(fs::path(info.param).filename().string());
                         });

// A NUL byte ends a line of config.cfg: a path that names a board file up to it never
// makes a screen's name that is that file (the system would end the name at the NUL,
// and a screen written there would replace users.dat or config.cfg).
TEST(Inputs, APathThatHoldsANulByteNamesNoBoardFile) {
  const std::string separator = on_win32() ? "\\" : "/";
  for (const std::string target : {"data/users.dat", "../config.cfg"}) {
    SCOPED_TRACE(target);
    Sandbox box;
    box.standard_board(kSafetyBoard);
    std::string at = box.path_setting("board") + target;
    for (char& c : at)
      if (c == '/') c = separator[0];
    box.write("config.cfg", "Set PATH \"" + at + std::string(1, '\0') +
                                box.path_setting("x") +
                                "\"\r\nSet TOPUD \"150\"\r\nSet TOPPC \"150\"\r\n");
    const Snapshot before = snapshot(box);
    RunResult result = box.run();
    EXPECT_EQ(
        result.out,
        banner() + stopped_with(users_unreadable(at + "data" + separator + "users.dat")));
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(differences(before, snapshot(box)), "");
  }
}

}  // namespace
}  // namespace quorvane::e2e
