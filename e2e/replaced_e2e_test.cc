// A screen is replaced by a whole new file: a link at its name is replaced, never
// written through, and the new screen keeps the old one's mode, owner and group.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/program.h"
#include "e2e/safety.h"
#include "gtest/gtest.h"

namespace quorvane::e2e {
namespace {

namespace fs = std::filesystem;

TEST(ScreensReplacedWhole, ALinkAtAScreensNameIsReplacedNotWrittenThrough) {
  for (Kind kind :
       {Kind::link_to_victim, Kind::dangling_link, Kind::hard_link_to_victim}) {
    SCOPED_TRACE(kind_name(kind));
    Sandbox box;
    box.standard_board(kSafetyBoard);
    for (const char* screen : {kTopstat1, kTopstat2}) plant(box, screen, kind);
    const Snapshot before = snapshot(box);
    expect_outcome(box, box.run(), before, true);
  }
}

TEST(ScreensReplacedWhole, TheNewScreenKeepsTheOldOnesModeAndOwner) {
  if (on_win32()) GTEST_SKIP() << "POSIX modes and owners";
  Sandbox box;
  box.standard_board(kSafetyBoard);
  box.write(kTopstat1, "old");
  const fs::path screen = box.dir() / kTopstat1;
  fs::permissions(screen,
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  const uid_t owner = geteuid() == 0 ? kNobody : geteuid();
  ASSERT_EQ(lchown(screen.c_str(), owner, geteuid() == 0 ? kNobody : getegid()), 0);
  RunResult result = box.run();
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(box.read(kTopstat1), kScreen1);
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
  struct {
    const char* name;
    std::vector<unsigned> groups;  // of the run's account, beside its own
    unsigned folder_mode, screen_mode;
    bool second_name;  // topstat1.ans has a second name in the text folder
    int status;
    unsigned owner;  // of topstat1.ans afterwards
  } cases[] = {
      {"the run's account is in the screen's group",
       {kOtherGroup},
       0770,
       0660,
       false,
       0,
       kNobody},
      {"it is not, and may write the screen where it stands",
       {},
       0777,
       0666,
       false,
       0,
       kOtherAccount},
      // The folder gives its group to every new file: nothing to change on it.
      {"it is not, and the folder is set-group-ID", {}, 02777, 0666, false, 0, kNobody},
      {"it is not, and the screen has a second name",
       {},
       0777,
       0666,
       true,
       1,
       kOtherAccount},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Sandbox box;
    box.standard_board(kSafetyBoard);
    const fs::path text = box.dir() / "board/text";
    box.write(kTopstat1, kLastNight1);
    box.write(kTopstat2, kLastNight2);
    if (c.second_name) fs::create_hard_link(text / "topstat1.ans", text / "copy.ans");
    among_other_accounts(box, kOtherAccount, kOtherGroup, c.folder_mode, c.screen_mode);
    RunResult result =
        box.run({}, {.unprivileged = true, .keep_owners = true, .groups = c.groups});
    EXPECT_EQ(result.exit_status, c.status) << result.out;
    struct stat info {};
    ASSERT_EQ(lstat((text / "topstat1.ans").c_str(), &info), 0);
    EXPECT_EQ(info.st_gid, kOtherGroup);
    EXPECT_EQ(info.st_uid, c.owner);
    EXPECT_EQ(info.st_mode & 07777, c.screen_mode);
    if (c.status == 0) {
      EXPECT_EQ(box.read(kTopstat1), kScreen1);
      EXPECT_EQ(box.read(kTopstat2), kScreen2);
    } else {
      EXPECT_EQ(result.out,
                banner() + stopped_with(screen_not_written(
                               box.board_name("text/topstat1.ans"), kASecondName)));
      EXPECT_EQ(box.read(kTopstat1), kLastNight1);
    }
    std::vector<std::string> left = {"topstat1.ans", "topstat2.ans"};
    if (c.second_name) left.insert(left.begin(), "copy.ans");
    EXPECT_EQ(files_in(text), left);
  }
}

// What is the run's own account's needs no finding: its own screen in a sticky folder
// (mode 1777, root's), and a screen of its own group or of another group it is in.
// The checker names neither an owner nor a group, and the run replaces each screen
// whole, by a new file that keeps the screen's group.
TEST(ScreensReplacedWhole, TheRunsOwnScreensNeedNoOwnerOrGroup) {
  if (on_win32() || geteuid() != 0)
    GTEST_SKIP() << "natively as root: files of other accounts and a run as nobody";
  struct {
    const char* name;
    unsigned owner, group, folder_mode;
    std::vector<unsigned> groups;  // of the run's account, beside its own
  } cases[] = {
      {"its own screen in a sticky folder", kNobody, kNobody, 01777, {}},
      {"a screen of its own group", kOtherAccount, kNobody, 0777, {}},
      {"a screen of another group it is in",
       kOtherAccount,
       kOtherGroup,
       0777,
       {kOtherGroup}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Sandbox box;
    box.standard_board(kSafetyBoard);
    const fs::path text = box.dir() / "board/text";
    box.write(kTopstat1, kLastNight1);
    box.write(kTopstat2, kLastNight2);
    among_other_accounts(box, c.owner, c.group, c.folder_mode, 0666);
    // The folder itself is root's.
    ASSERT_EQ(chown(text.c_str(), 0, 0), 0);
    fs::permissions(text, static_cast<fs::perms>(c.folder_mode));
    const RunOptions options = {
        .unprivileged = true, .keep_owners = true, .groups = c.groups};
    const RunResult check = box.run_check({}, options);
    for (const char* word : {"owner", "group"})
      EXPECT_EQ(check.out.find(word), std::string::npos) << check.out;
    struct stat old {};
    ASSERT_EQ(lstat((text / "topstat1.ans").c_str(), &old), 0);
    const RunResult result = box.run({}, options);
    EXPECT_EQ(result.out, completed_output());
    struct stat now {};
    ASSERT_EQ(lstat((text / "topstat1.ans").c_str(), &now), 0);
    EXPECT_NE(now.st_ino, old.st_ino) << "replaced whole, not written in place";
    EXPECT_EQ(now.st_gid, c.group);
    EXPECT_EQ(box.read(kTopstat1), kScreen1);
  }
}

}  // namespace
}  // namespace quorvane::e2e
