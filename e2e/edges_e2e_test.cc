// A run changes nothing but its screens and its new files, whatever the board holds.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <thread>

#include "e2e/program.h"
#include "gtest/gtest.h"

namespace quorvane::e2e {
namespace {

namespace fs = std::filesystem;

const std::vector<UserFields> kUsers = {
    {.name = "Ann", .calls = 7, .uploads = 3},
    {.name = "Bob", .calls = 2, .uploads = 9},
};
const std::string kScreen1 = "Uploads: Bob 9\r\n";
const std::string kScreen2 = "Calls: Ann 7\r\n";
const std::string kOld1 = kLastNight1;
const std::string kOld2 = "last night's 2\r\n";
const char kTopstat1[] = "board/text/topstat1.ans";
const char kTopstat2[] = "board/text/topstat2.ans";
const char kUsersDat[] = "board/data/users.dat";

void standard_board(Sandbox& box) {
  box.make_board(kUsers);
  box.write_config(150, 150);
  box.write("topud.ans", "Uploads: $UN1 $UF1\r\n");
  box.write("toppc.ans", "Calls: $CN1 $CA1\r\n");
  box.write(kVictim, kVictimBytes);
}

std::string screen_error(const Sandbox& box, const std::string& screen) {
  return banner() + stopped_with("\n\nError creating ANSI " +
                                 box.board_name(screen.substr(strlen("board/"))));
}

std::string new_file(const std::string& screen, int index) {
  return screen + ".quorvane-new" + (index > 0 ? std::to_string(index) : "");
}

// Checks how a run ended: complete, with both screens written over what `before`
// held (the first at `screen1_at`, where a link led the write), or stopped at
// topstat1.ans with nothing changed at all.
void expect_outcome(const Sandbox& box, const RunResult& result, const Snapshot& before,
                    bool completes, const std::string& screen1_at = kTopstat1) {
  Snapshot expected = before;
  if (completes) {
    EXPECT_EQ(result.out, completed_output());
    EXPECT_EQ(result.exit_status, 0);
    put_screen(expected, screen1_at, kScreen1);
    put_screen(expected, kTopstat2, kScreen2);
  } else {
    EXPECT_EQ(result.out, screen_error(box, kTopstat1));
    EXPECT_EQ(result.exit_status, 1);
  }
  EXPECT_EQ(differences(expected, snapshot(box)), "");
}

// Where the screen cannot be replaced, it is written where it stands only when it is a
// plain file of one name; anything else stops the run and is left as it was, and so is
// what it leads to.
TEST(WrittenInPlace, OnlyAPlainFileWhenTheTextFolderTakesNoNewFile) {
  // Under Wine a link of the host looks to Windows programs exactly like the file it
  // points to (no reparse point, one name), so quorvane.exe writes through it, as
  // README.TXT warns; only a real Windows refuses it. Never through a link to the
  // board's own users.dat, though: the run knows that file, and stops.
  for (Kind kind :
       {Kind::file, Kind::link_to_victim, Kind::dangling_link, Kind::link_to_users,
        Kind::hard_link_to_users, Kind::hard_link_to_victim, Kind::fifo}) {
    SCOPED_TRACE(kind_name(kind));
    Sandbox box;
    standard_board(box);
    plant(box, kTopstat1, kind);
    box.write(kTopstat2, kOld2);
    // Every file writable for the run; the folder takes no new file.
    for (const char* name : {kUsersDat, kVictim, kTopstat2})
      fs::permissions(box.dir() / name, fs::perms::all);
    if (kind == Kind::file) fs::permissions(box.dir() / kTopstat1, fs::perms::all);
    fs::permissions(box.dir() / "board/text",
                    fs::perms::owner_read | fs::perms::owner_exec |
                        fs::perms::group_read | fs::perms::group_exec |
                        fs::perms::others_read | fs::perms::others_exec);
    const Snapshot before = snapshot(box);
    RunResult result = box.run({}, {.unprivileged = true, .time_limit_seconds = 60});
    const bool through = on_win32() && kind == Kind::link_to_victim;
    expect_outcome(box, result, before, kind == Kind::file || through,
                   through ? kVictim : kTopstat1);
  }
}

// A sticky folder (mode 1777, root's) lets the run make files but replace only its own:
// another account's screen that the run may write is written where it stands, with
// the same care.
TEST(WrittenInPlace, AnotherAccountsScreenInAStickyFolder) {
  if (on_win32() || geteuid() != 0)
    GTEST_SKIP() << "natively as root: files of root's and a run as nobody";
  std::vector<std::string> leftovers;
  for (int index = 0; index < 10; ++index)
    leftovers.push_back(new_file(kTopstat1, index));
  struct {
    const char* name;
    std::vector<std::string> at;  // root's: topstat1.ans or names of its new file
    Kind kind;
    unsigned mode;  // when a file
    bool completes;
  } cases[] = {
      {"a screen everyone may write", {kTopstat1}, Kind::file, 0666, true},
      {"a screen only root may write", {kTopstat1}, Kind::file, 0644, false},
      {"a hard link", {kTopstat1}, Kind::hard_link_to_victim, 0, false},
      {"a link to users.dat", {kTopstat1}, Kind::link_to_users, 0, false},
      {"a leftover", {leftovers[0]}, Kind::file, 0644, true},
      // No new file can be made: the run stops, writing nothing in place either.
      {"leftovers at all the names", leftovers, Kind::file, 0644, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Sandbox box;
    standard_board(box);
    for (const std::string& at : c.at) {
      plant(box, at, c.kind);
      if (c.kind == Kind::file)
        fs::permissions(box.dir() / at, static_cast<fs::perms>(c.mode));
    }
    if (c.at.size() > 1) {
      box.write(kTopstat1, kOld1);
      fs::permissions(box.dir() / kTopstat1, fs::perms::all);
    }
    for (const char* name : {"", "board", "board/data"})
      fs::permissions(box.dir() / name, fs::perms::owner_all | fs::perms::group_read |
                                            fs::perms::group_exec |
                                            fs::perms::others_read |
                                            fs::perms::others_exec);
    fs::permissions(box.dir() / "board/text", fs::perms::all | fs::perms::sticky_bit);
    // users.dat is the run's own; the victim is everyone's to write.
    ASSERT_EQ(chown((box.dir() / kUsersDat).c_str(), kNobody, kNobody), 0);
    fs::permissions(box.dir() / kVictim, fs::perms::all);
    const Snapshot before = snapshot(box);
    expect_outcome(box, box.run({}, {.unprivileged = true, .keep_owners = true}), before,
                   c.completes);
  }
}

TEST(WrittenInPlace, AScreenTheBoardHoldsOpen) {
  if (!on_win32()) GTEST_SKIP() << "Windows's sharing of open files";
  // Wine shows a link of the host to Windows programs exactly as the file it points to
  // (no reparse point, one name): a link held open is written through there, and only
  // a real Windows refuses it. What Wine does show is tested: the count of names.
  for (Kind kind : {Kind::file, Kind::hard_link_to_victim, Kind::hard_link_to_users}) {
    SCOPED_TRACE(kind_name(kind));
    Sandbox box;
    standard_board(box);
    plant(box, kTopstat1, kind);
    const Snapshot before = snapshot(box);
    HeldOpen held(box, kTopstat1, Sharing::reading_and_writing);
    ASSERT_TRUE(held.holding()) << "the helper did not open the screen";
    RunResult result = box.run();
    held.release();
    expect_outcome(box, result, before, kind == Kind::file);
  }
}

// What a killed run may leave at the names of the new files never stops the next one,
// and removing it removes nothing else. POSIX removes a leftover that is no folder and
// takes its name; the Windows build removes nothing it has not made, since under Wine
// a link there looks like a file and removing it would remove users.dat.
TEST(Leftovers, NeverStopTheRunAndNothingElseIsRemoved) {
  struct {
    const char* name;
    Kind kind;
    int names = 1;  // how many of the ten names, from the first, hold one
  } cases[] = {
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
    standard_board(box);
    box.write(kTopstat1, kOld1);
    for (int index = 0; index < c.names; ++index)
      plant(box, new_file(kTopstat1, index), c.kind);
    Snapshot before = snapshot(box);
    RunResult result = box.run({}, {.time_limit_seconds = 60});
    if (!on_win32() && c.kind != Kind::folder) before.erase(new_file(kTopstat1, 0));
    expect_outcome(box, result, before, c.names < 10);
  }
}

// config.cfg and the templates are read only when they are regular files: anything
// else at their names gives the file's own error at once, and is left as it is.
TEST(Inputs, ThatAreNoRegularFileStopTheRunAtOnce) {
  for (const std::string input : {"config.cfg", "topud.ans", "toppc.ans"}) {
    for (Kind kind : {Kind::fifo, Kind::folder, Kind::socket, Kind::device}) {
      SCOPED_TRACE(input + " is " + kind_name(kind));
      Sandbox box;
      standard_board(box);
      plant(box, input, kind);
      const Snapshot before = snapshot(box);
      RunResult result = box.run({}, {.time_limit_seconds = 60});
      Snapshot expected = before;
      if (input == "config.cfg") {
        EXPECT_EQ(result.out,
                  banner() + stopped_with("Couldn't Open Config File For Reading:\n " +
                                          box.program_name(input)));
      } else {
        EXPECT_EQ(result.out,
                  banner() +
                      stopped_with("ERROR!!!!! Can't Open ANSI Template For Reading:\n " +
                                   box.program_name(input)));
      }
      if (input == "toppc.ans") put_screen(expected, kTopstat1, kScreen1);
      EXPECT_EQ(result.exit_status, 1);
      EXPECT_EQ(differences(expected, snapshot(box)), "");
      // The sandbox, as it is removed, would change the modes of what links lead to.
      if (kind == Kind::device) fs::remove(box.dir() / input);
    }
  }
}

// A NUL byte in the board's path: the system would end the screen's name there, at
// users.dat itself, and a screen written there would replace it.
TEST(Inputs, APathThatHoldsANulByteNamesNoOtherFile) {
  Sandbox box;
  standard_board(box);
  box.write("config.cfg", "Set PATH \"" + box.path_setting("board") + "data" +
                              (on_win32() ? "\\" : "/") + "users.dat" +
                              std::string(1, '\0') + box.path_setting("x") +
                              "\"\r\nSet TOPUD \"150\"\r\nSet TOPPC \"150\"\r\n");
  const Snapshot before = snapshot(box);
  RunResult result = box.run();
  EXPECT_EQ(result.exit_status, 1) << result.out;
  EXPECT_EQ(differences(before, snapshot(box)), "");
}

// Writing past the file size limit (ulimit -f) fails as a write: nothing cut is left
// and the old screen stays. The run starts as from a shell, with SIGXFSZ at its
// default, which would end it.
TEST(FileSizeLimit, AWriteBeyondItFailsAsAWrite) {
  if (on_win32()) GTEST_SKIP() << "Windows has no file size limit";
  struct {
    const char* name;
    bool config;  // config.cfg is missing and must be written
  } cases[] = {{"the default config.cfg", true}, {"a screen", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Sandbox box;
    standard_board(box);
    box.write(kTopstat1, kOld1);
    if (c.config) {
      fs::remove(box.dir() / "config.cfg");
    } else {
      box.write("topud.ans", std::string(2000, '.') + "$UN1\r\n");
    }
    const Snapshot before = snapshot(box);
    // Room for the console output, which goes to a file here.
    RunResult result = box.run({}, {.file_size_limit = 400});
    if (c.config) {
      EXPECT_EQ(result.out, banner() + "\nConfig file is missing: Recreating..\n" +
                                stopped_with("\n\nError Creating: " +
                                             box.program_name("config.cfg")));
    } else {
      EXPECT_EQ(result.out, screen_error(box, kTopstat1));
    }
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(differences(before, snapshot(box)), "");
  }
}

// A screen that the run may not write is kept, as a plain write would leave it; root
// may write any file. Wine gives a file of the host whose mode has no write bit at all
// (0444 here) the read-only attribute, also when it runs as root.
TEST(ReadOnlyScreen, IsKeptWhereAPlainWriteWouldBeRefused) {
  struct Way {
    const char* name;
    bool unprivileged;
    bool kept;
  };
  std::vector<Way> ways;
  if (on_win32()) ways.push_back({"the read-only attribute, under Wine", false, true});
  if (!on_win32() && can_run_unprivileged())
    ways.push_back({"without write permission", true, true});
  if (!on_win32() && geteuid() == 0) ways.push_back({"as root", false, false});
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    Sandbox box;
    standard_board(box);
    plant(box, kTopstat1, Kind::read_only_file);
    const Snapshot before = snapshot(box);
    expect_outcome(box, box.run({}, {.unprivileged = way.unprivileged}), before,
                   !way.kept);
  }
}

// With standard input closed, the first file the run opens gets descriptor 0.
TEST(ClosedStandardInput, TheScreensAreStillWritten) {
  Sandbox box;
  standard_board(box);
  box.write(kTopstat1, kOld1);
  const Snapshot before = snapshot(box);
  expect_outcome(box, box.run({}, {.closed_stdin = true}), before, true);
}

}  // namespace
}  // namespace quorvane::e2e
