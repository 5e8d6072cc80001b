// The board's files are safe whatever a run meets: a full disk, links planted at their
// names, a screen held open, a console that has gone away, a users.dat that is no file.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "e2e/program.h"
#include "gtest/gtest.h"

namespace quorvane::e2e {
namespace {

namespace fs = std::filesystem;

const std::vector<UserFields> kUsers = {
    {.name = "Ann", .calls = 7, .uploads = 3},
    {.name = "Bob", .calls = 2, .uploads = 9},
};

const Board kBoard = {.users = kUsers,
                      .topud = 150,
                      .toppc = 150,
                      .topud_template = "Uploads: $UN1 $UF1\r\n",
                      .toppc_template = "Calls: $CN1 $CA1\r\n"};

const std::string kScreen1 = "Uploads: Bob 9\r\n";
const std::string kScreen2 = "Calls: Ann 7\r\n";

TEST(ScreensReplacedWhole, AFullDiskKeepsLastNightsScreen) {
  if (!can_use_small_disk())
    GTEST_SKIP() << "mounting a small tmpfs needs root, or unshare -rm for the native "
                    "build";
  const std::string big =
      repeat("\xdb\xdb\xb2\xb1\xb0 $UN1 top uploader \xb0\xb1\xb2\r\n", 8000);
  struct {
    const char* name;
    std::string topud, toppc;
    std::string message;  // the screen that could not be written
    std::string screen1;  // topstat1.ans afterwards
  } cases[] = {
      {"the first screen", big, "$CN1\r\n", "text/topstat1.ans", "last night's 1\r\n"},
      {"the second screen", "$UN1\r\n", big, "text/topstat2.ans", "Bob\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Sandbox box;
    box.standard_board(
        {.users = kUsers, .topud_template = c.topud, .toppc_template = c.toppc});
    box.write("board/text/topstat1.ans", "last night's 1\r\n");
    box.write("board/text/topstat2.ans", "last night's 2\r\n");
    box.write("board/text/logon.ans", "the board's own display file\r\n");
    RunResult result = box.run({}, {.text_folder_bytes = 64 << 10});
    EXPECT_EQ(result.out, banner() + stopped_with("\n\nError creating ANSI " +
                                                  box.board_name(c.message)));
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(box.read("board/text/topstat1.ans"), c.screen1);
    EXPECT_EQ(box.read("board/text/topstat2.ans"), "last night's 2\r\n");
    EXPECT_EQ(box.read("board/text/logon.ans"), "the board's own display file\r\n");
    EXPECT_EQ(files_in(box.dir() / "board/text"),
              (std::vector<std::string>{"logon.ans", "topstat1.ans", "topstat2.ans"}))
        << "nothing is left beside the screens";
  }
}

TEST(ScreensReplacedWhole, ALinkAtAScreensNameIsReplacedNotWrittenThrough) {
  enum class Link { symbolic, dangling, hard };
  for (Link link : {Link::symbolic, Link::dangling, Link::hard}) {
    SCOPED_TRACE(static_cast<int>(link));
    Sandbox box;
    box.standard_board(kBoard);
    box.write("victim.txt", "a file of the sysop's own\r\n");
    for (const char* screen : {"board/text/topstat1.ans", "board/text/topstat2.ans"}) {
      const fs::path at = box.dir() / screen;
      if (link == Link::symbolic) fs::create_symlink(box.dir() / "victim.txt", at);
      if (link == Link::dangling) fs::create_symlink(box.dir() / "created.txt", at);
      if (link == Link::hard) fs::create_hard_link(box.dir() / "victim.txt", at);
    }
    RunResult result = box.run();
    EXPECT_EQ(result.out, completed_output());
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(box.read("victim.txt"), "a file of the sysop's own\r\n");
    EXPECT_FALSE(box.exists("created.txt"));
    EXPECT_TRUE(
        fs::is_regular_file(fs::symlink_status(box.dir() / "board/text/topstat1.ans")));
    EXPECT_EQ(box.read("board/text/topstat1.ans"), kScreen1);
    EXPECT_EQ(box.read("board/text/topstat2.ans"), kScreen2);
  }
}

// A leftover of a killed run is removed natively. The Windows build removes no name it
// did not make in this run (under Wine a name can be a host's link that Win32 code
// cannot tell from a file): it stays, and the screen is made under the next name.
TEST(ScreensReplacedWhole, ALeftoverOfAKilledRunDoesNotStopTheNext) {
  Sandbox box;
  box.standard_board(kBoard);
  box.write("board/text/topstat1.ans.quorvane-new", "half a screen");
  box.write("board/text/topstat1.ans.bak", "the sysop's backup");
  RunResult result = box.run();
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(box.read("board/text/topstat1.ans"), kScreen1);
  std::vector<std::string> files = {"topstat1.ans", "topstat1.ans.bak", "topstat2.ans"};
  if (on_win32()) files.insert(files.begin() + 2, "topstat1.ans.quorvane-new");
  EXPECT_EQ(files_in(box.dir() / "board/text"), files);
  EXPECT_EQ(box.read("board/text/topstat1.ans.bak"), "the sysop's backup");
}

TEST(ScreensReplacedWhole, TheNewScreenKeepsTheOldOnesModeAndOwner) {
  if (on_win32()) GTEST_SKIP() << "POSIX modes and owners";
  Sandbox box;
  box.standard_board(kBoard);
  box.write("board/text/topstat1.ans", "old");
  const fs::path screen = box.dir() / "board/text/topstat1.ans";
  fs::permissions(screen,
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  const uid_t owner = geteuid() == 0 ? 65534 : geteuid();
  ASSERT_EQ(lchown(screen.c_str(), owner, owner == 65534 ? 65534 : getegid()), 0);
  RunResult result = box.run();
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(box.read("board/text/topstat1.ans"), kScreen1);
  struct stat info {};
  ASSERT_EQ(lstat(screen.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(info.st_uid, owner);
}

// The board's own account reads the screens through their group: a new screen keeps
// the old one's group, and where the run's account is not in it, the screen is written
// where it stands, or the run stops; never a screen the board can no longer read.
TEST(ScreensReplacedWhole, TheNewScreenKeepsTheOldOnesGroup) {
  if (on_win32() || geteuid() != 0)
    GTEST_SKIP() << "natively as root: the board's account and a run as nobody";
  constexpr unsigned kBoardAccount = 1500, kBoardGroup = 1600, kNobody = 65534;
  struct {
    const char* name;
    std::vector<unsigned> groups;  // of the run's account, beside its own
    fs::perms folder_mode, screen_mode;
    bool second_name;  // topstat1.ans has a second name in the text folder
    int status;
    unsigned owner;  // of topstat1.ans afterwards
  } cases[] = {
      {"the run's account is in the screen's group",
       {kBoardGroup},
       static_cast<fs::perms>(0770),
       static_cast<fs::perms>(0660),
       false,
       0,
       kNobody},
      {"it is not, and may write the screen where it stands",
       {},
       static_cast<fs::perms>(0777),
       static_cast<fs::perms>(0666),
       false,
       0,
       kBoardAccount},
      {"it is not, and the screen has a second name",
       {},
       static_cast<fs::perms>(0777),
       static_cast<fs::perms>(0666),
       true,
       1,
       kBoardAccount},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Sandbox box;
    box.standard_board(kBoard);
    for (const char* folder : {"", "board", "board/data"})
      fs::permissions(box.dir() / folder, static_cast<fs::perms>(0755));
    fs::permissions(box.dir() / "board/data/users.dat", static_cast<fs::perms>(0666));
    const fs::path text = box.dir() / "board/text";
    box.write("board/text/topstat1.ans", "last night's 1\r\n");
    box.write("board/text/topstat2.ans", "last night's 2\r\n");
    if (c.second_name) fs::create_hard_link(text / "topstat1.ans", text / "copy.ans");
    for (const char* name : {"", "topstat1.ans", "topstat2.ans"}) {
      ASSERT_EQ(chown((text / name).c_str(), kBoardAccount, kBoardGroup), 0);
      fs::permissions(text / name, *name == '\0' ? c.folder_mode : c.screen_mode);
    }
    RunResult result =
        box.run({}, {.unprivileged = true, .keep_owners = true, .groups = c.groups});
    EXPECT_EQ(result.exit_status, c.status) << result.out;
    struct stat info {};
    ASSERT_EQ(lstat((text / "topstat1.ans").c_str(), &info), 0);
    EXPECT_EQ(info.st_gid, kBoardGroup);
    EXPECT_EQ(info.st_uid, c.owner);
    EXPECT_EQ(info.st_mode & 07777, static_cast<unsigned>(c.screen_mode));
    if (c.status == 0) {
      EXPECT_EQ(box.read("board/text/topstat1.ans"), kScreen1);
      EXPECT_EQ(box.read("board/text/topstat2.ans"), kScreen2);
    } else {
      EXPECT_EQ(result.out, banner() + stopped_with("\n\nError creating ANSI " +
                                                    box.board_name("text/topstat1.ans")));
      EXPECT_EQ(box.read("board/text/topstat1.ans"), "last night's 1\r\n");
    }
    std::vector<std::string> left = {"topstat1.ans", "topstat2.ans"};
    if (c.second_name) left.insert(left.begin(), "copy.ans");
    EXPECT_EQ(files_in(text), left);
  }
}

// Two runs at once, as when the sysop starts quorvane while the nightly event runs it:
// each writes whole screens, the last one's stay, and neither reports a failure it did
// not have.
TEST(TwoRunsAtOnce, EachWritesWholeScreens) {
  // A screen of some 100 KB, so that the two runs' writes overlap.
  const std::string art = repeat("\xdb\xb2\xb1 the board's art \xb1\xb2\xdb\r\n", 4000);
  const std::string screen = "Uploads: Bob 9\r\n" + art;
  for (int pair = 0; pair < (on_win32() ? 4 : 20); ++pair) {
    SCOPED_TRACE("pair " + std::to_string(pair));
    Sandbox box;
    box.standard_board({.users = kUsers,
                        .topud = 0,
                        .toppc = 150,
                        .topud_template = "Uploads: $UN1 $UF1\r\n" + art,
                        .toppc_template = "Calls: $CN1 $CA1\r\n"});
    RunResult first;
    std::thread other([&] { first = box.run(); });
    RunResult second = box.run();
    other.join();
    for (const RunResult* run : {&first, &second}) {
      EXPECT_EQ(run->out, completed_output());
      EXPECT_EQ(run->exit_status, 0);
    }
    const std::string screen1 = box.read("board/text/topstat1.ans");
    EXPECT_TRUE(screen1 == screen)
        << "topstat1.ans holds " << screen1.size() << " of " << screen.size() << " bytes";
    EXPECT_EQ(box.read("board/text/topstat2.ans"), kScreen2);
    EXPECT_EQ(files_in(box.dir() / "board/text"),
              (std::vector<std::string>{"topstat1.ans", "topstat2.ans"}));
  }
}

// Two runs at once without config.cfg: both find it missing, one makes it, and the
// other reads that one, never a half-written file.
TEST(TwoRunsAtOnce, WithoutConfigBothGoOnWithTheDefaultOne) {
  // The default settings name C:\mystic\, where the test has no board.
  const std::string stop = stopped_with(users_unreadable(
      on_win32() ? "C:\\mystic\\data\\users.dat" : "C:\\mystic\\data/users.dat"));
  const std::string missing = console("\nConfig file is missing: Recreating..\n");
  for (int pair = 0; pair < (on_win32() ? 4 : 20); ++pair) {
    SCOPED_TRACE("pair " + std::to_string(pair));
    Sandbox box;
    box.standard_board({.config = false});
    RunResult first;
    std::thread other([&] { first = box.run(); });
    RunResult second = box.run();
    other.join();
    for (const RunResult* run : {&first, &second}) {
      EXPECT_TRUE(run->out == banner() + missing + stop || run->out == banner() + stop)
          << run->out;
      EXPECT_EQ(run->exit_status, 1);
    }
    EXPECT_EQ(box.read("config.cfg").size(), 654u);
    EXPECT_EQ(files_in(box.dir()), (std::vector<std::string>{"board", "config.cfg",
                                                             "toppc.ans", "topud.ans"}));
  }
}

// Another run's new file, still being written (its lock held), is no leftover: it is
// left alone and the next name taken. Once no run holds it, it is removed.
TEST(TwoRunsAtOnce, AnotherRunsNewFileIsLeftAlone) {
  if (on_win32()) GTEST_SKIP() << "the Windows build removes no leftover at all";
  Sandbox box;
  box.standard_board(kBoard);
  const fs::path held = box.dir() / "board/text/topstat1.ans.quorvane-new";
  box.write("board/text/topstat1.ans.quorvane-new", "another run's half screen");
  const int fd = open(held.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(flock(fd, LOCK_EX), 0);
  RunResult result = box.run();
  EXPECT_EQ(result.out, completed_output());
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(box.read("board/text/topstat1.ans"), kScreen1);
  EXPECT_EQ(box.read("board/text/topstat1.ans.quorvane-new"),
            "another run's half screen");
  close(fd);
  result = box.run();
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(files_in(box.dir() / "board/text"),
            (std::vector<std::string>{"topstat1.ans", "topstat2.ans"}));
}

// A text folder that takes no new file, run by a user whom its mode stops: screens that
// are there and writable are written in place; a screen that is not there cannot be.
class ReadOnlyTextFolder : public testing::TestWithParam<bool> {};

TEST_P(ReadOnlyTextFolder, WritesTheScreensInPlaceOrStops) {
  const bool screens_there = GetParam();
  Sandbox box;
  box.standard_board(kBoard);
  if (screens_there) {
    box.write("board/text/topstat1.ans", "old 1");
    box.write("board/text/topstat2.ans", "old 2");
    for (const char* screen : {"board/text/topstat1.ans", "board/text/topstat2.ans"})
      fs::permissions(box.dir() / screen, fs::perms::all);
  }
  fs::permissions(box.dir() / "board/text",
                  fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                      fs::perms::group_exec | fs::perms::others_read |
                      fs::perms::others_exec);
  RunResult result = box.run({}, {.unprivileged = true});
  if (screens_there) {
    EXPECT_EQ(result.out, completed_output());
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(box.read("board/text/topstat1.ans"), kScreen1);
    EXPECT_EQ(box.read("board/text/topstat2.ans"), kScreen2);
  } else {
    EXPECT_EQ(result.out, banner() + stopped_with("\n\nError creating ANSI " +
                                                  box.board_name("text/topstat1.ans")));
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_TRUE(files_in(box.dir() / "board/text").empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, ReadOnlyTextFolder, testing::Bool(),
                         [](const auto& info) {
                           return std::string(info.param ? "AlreadyThere"
                                                         : "NotYetThere");
                         });

// While quorvane.exe runs, a helper holds topstat1.ans open as the board does for a
// caller who is viewing the bulletin.
TEST(ScreensReplacedWhole, AScreenACallerIsViewing) {
  if (!on_win32()) GTEST_SKIP() << "Windows's sharing of open files";
  const char* helper = std::getenv("QUORVANE_HOLD_OPEN");
  ASSERT_NE(helper, nullptr) << "QUORVANE_HOLD_OPEN names the helper";
  struct {
    const char* share;
    int status;
    std::string screen1;
  } cases[] = {
      // Shared for writing: the move is refused, the screen is written in place.
      {"rw", 0, kScreen1},
      // Shared for reading only: it cannot be written at all, and stays as it was.
      {"r", 1, "last night's\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.share);
    Sandbox box;
    box.standard_board(kBoard);
    box.write("board/text/topstat1.ans", "last night's\r\n");
    const fs::path held = box.dir() / "board/text/topstat1.ans.held";
    const std::string screen = "board\\text\\topstat1.ans";
    const std::string command = "cd '" + box.dir().string() + "' && wine '" + helper +
                                "' '" + screen + "' " + c.share + " &";
    ASSERT_EQ(std::system(command.c_str()), 0);
    for (int i = 0; i < 600 && !fs::exists(held); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(fs::exists(held)) << "the helper did not open the screen";
    RunResult result = box.run();
    fs::remove(held);
    EXPECT_EQ(result.exit_status, c.status) << result.out;
    if (c.status == 1) {
      EXPECT_EQ(result.out, banner() + stopped_with("\n\nError creating ANSI " +
                                                    box.board_name("text/topstat1.ans")));
    }
    // The helper lets go of the file once its marker is gone.
    for (int i = 0; i < 100; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      if (files_in(box.dir() / "board/text").size() <= 2) break;
    }
    EXPECT_EQ(box.read("board/text/topstat1.ans"), c.screen1);
    EXPECT_FALSE(box.exists("board/text/topstat1.ans.quorvane-new"));
  }
}

TEST(ClosedConsole, ChangesNeitherTheScreensNorTheExitStatus) {
  Sandbox box;
  box.standard_board(kBoard);
  RunResult result = box.run({}, {.closed_stdout = true});
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(box.read("board/text/topstat1.ans"), kScreen1);
  EXPECT_EQ(box.read("board/text/topstat2.ans"), kScreen2);
  // A fatal error still ends with status 1.
  fs::remove(box.dir() / "toppc.ans");
  result = box.run({}, {.closed_stdout = true});
  EXPECT_EQ(result.exit_status, 1);
}

// A users.dat that is no regular file: reading it could block (a FIFO), never end (a
// device) or mean nothing (a folder).
enum class NotAFile { fifo, device, folder };

class NoRegularUserFile : public testing::TestWithParam<NotAFile> {};

TEST_P(NoRegularUserFile, StopsTheRunAtOnce) {
  const NotAFile kind = GetParam();
  Sandbox box;
  box.standard_board({.users_file = false});
  box.make_folder("board/data");
  const fs::path users = box.dir() / "board/data/users.dat";
  if (kind == NotAFile::fifo) {
    ASSERT_EQ(mkfifo(users.c_str(), 0666), 0);
  }
  if (kind == NotAFile::device) fs::create_symlink("/dev/zero", users);
  if (kind == NotAFile::folder) fs::create_directory(users);
  RunResult result = box.run({}, {.time_limit_seconds = 60});
  EXPECT_EQ(result.out,
            banner() + stopped_with(users_unreadable(box.board_name("data/users.dat"))));
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_FALSE(box.exists("board/text/topstat1.ans"));
}

std::string kind_name(const testing::TestParamInfo<NotAFile>& info) {
  const char* names[] = {"AFifo", "ADevice", "AFolder"};
  return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Kinds, NoRegularUserFile,
                         testing::Values(NotAFile::fifo, NotAFile::device,
                                         NotAFile::folder),
                         kind_name);

}  // namespace
}  // namespace quorvane::e2e
