// What a killed run leaves at the names of a screen's new files never stops the next
// run, and removing it removes nothing else; another run's new file is no leftover.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "e2e/program.h"
#include "e2e/safety.h"
#include "gtest/gtest.h"

namespace quorvane::e2e {
namespace {

// POSIX removes a leftover that is no folder and takes its name. The Windows build
// removes no name it did not make in this run, since under Wine a name there can be a
// host's link that Win32 code cannot tell from a file, and removing it would remove
// users.dat: the leftover stays, and the screen is made under the next name. The
// sysop's own backup beside the screen is never a leftover.
TEST(Leftovers, NeverStopTheRunAndNothingElseIsRemoved) {
  struct {
    const char* name;
    Kind kind;
    int names = 1;  // how many of the ten names, from the first, hold one
  } cases[] = {
      {"a half-written screen", Kind::file},
      {"a link to users.dat", Kind::link_to_users},
      {"a link to a file beside the program", Kind::link_to_victim},
      {"a folder", Kind::folder},
      {"a FIFO", Kind::fifo},
      {"a read-only file", Kind::read_only_file},
      {"nine folders, the last name free", Kind::folder, 9},
      {"all ten names taken by folders", Kind::folder, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Sandbox box;
    box.standard_board(kSafetyBoard);
    box.write(kTopstat1, kLastNight1);
    box.write("board/text/topstat1.ans.bak", "the sysop's backup");
    for (int index = 0; index < c.names; ++index)
      plant(box, new_file(kTopstat1, index), c.kind);
    Snapshot before = snapshot(box);
    RunResult result = box.run({}, {.time_limit_seconds = 60});
    if (!on_win32() && c.kind != Kind::folder) before.erase(new_file(kTopstat1, 0));
    expect_outcome(box, result, before, c.names < 10);
  }
}

// Another run's new file, still being written (its lock held), is no leftover: it is
// left alone and the next name taken. Once no run holds it, it is removed.
TEST(Leftovers, AnotherRunsNewFileIsLeftAlone) {
  if (on_win32()) GTEST_SKIP() << "the Windows build removes no leftover at all";
  Sandbox box;
  box.standard_board(kSafetyBoard);
  const std::string held = new_file(kTopstat1, 0);
  box.write(held, "another run's half screen");
  const int fd = open((box.dir() / held).c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(flock(fd, LOCK_EX), 0);
  RunResult result = box.run();
  EXPECT_EQ(result.out, completed_output());
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(box.read(kTopstat1), kScreen1);
  EXPECT_EQ(box.read(held), "another run's half screen");
  close(fd);
  result = box.run();
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(files_in(box.dir() / "board/text"),
            (std::vector<std::string>{"topstat1.ans", "topstat2.ans"}));
}

}  // namespace
}  // namespace quorvane::e2e
