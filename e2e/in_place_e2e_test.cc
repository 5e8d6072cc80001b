// Where a screen cannot be replaced, it is written where it stands, and only when it is
// a plain file of its own name that is none of the board's or quorvane's own files: in a
// text folder that takes no new file, as another account's screen in a sticky folder,
// while the board holds it open. It keeps the old screen on a full disk, and what a
// killed write leaves is said. A screen that the run may not write is kept.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "e2e/program.h"
#include "e2e/safety.h"
#include "gtest/gtest.h"

namespace quorvane::e2e {
namespace {

namespace fs = std::filesystem;

// A text folder that the run may not make files in, as `nobody`: every screen must be
// written where it stands.
void no_new_files(Sandbox& box) {
  fs::permissions(box.dir() / "board/text", static_cast<fs::perms>(0555));
}

// The inode of a file: the same one after a write in place, a new one after a move.
ino_t inode_of(const fs::path& file) {
  struct stat info {};
  return stat(file.c_str(), &info) == 0 ? info.st_ino : 0;
}

// A file of another account, outside the sandbox, that everyone may write.
class AnotherAccountsFile {
 public:
  AnotherAccountsFile() {
    std::string pattern = (scratch_folder() / "others-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    folder_ = pattern;
    fs::permissions(folder_, static_cast<fs::perms>(0755));
    std::ofstream(file()) << kBytes;
    fs::permissions(file(), fs::perms::all);
    if (geteuid() == 0 && chown(file().c_str(), kOtherAccount, kOtherGroup) != 0)
      throw std::runtime_error("chown failed");
  }
  ~AnotherAccountsFile() { fs::remove_all(folder_); }
  fs::path file() const { return folder_ / "theirs.txt"; }
  static constexpr char kBytes[] = "another account's file\r\n";

 private:
  fs::path folder_;
};

// The table of what may stand at a screen's name when the text folder takes no new
// file: only a plain file of its own name is written; anything else stops the run with
// its words, and it and what it leads to are left byte for byte. Both builds, as nobody.
TEST(WrittenInPlace, OnlyAPlainFileOfItsOwnName) {
  if (!can_run_unprivileged()) GTEST_SKIP() << "needs nobody's Wine prefix";
  const AnotherAccountsFile theirs;
  using Plant = std::function<void(Sandbox&)>;
  auto link_to = [](const std::string& file) {
    return [file](Sandbox& box) {
      fs::create_symlink(box.dir() / file, box.dir() / kTopstat1);
    };
  };
  using Words = std::function<std::string(const Sandbox&)>;
  auto words = [](const char* text) { return [text](const Sandbox&) { return text; }; };
  auto own_board = [](const char* file) {
    return [file](const Sandbox& box) { return an_own_file(box.board_name(file)); };
  };
  auto own_program = [](const char* file) {
    return [file](const Sandbox& box) { return an_own_file(box.program_name(file)); };
  };
  const struct {
    const char* name;
    Plant plant;
    Words in_the_way;  // nullptr: the run completes
  } cases[] = {
      {"a plain file", [](Sandbox& box) { box.write(kTopstat1, kLastNight1); }, nullptr},
      // Under Wine a dangling link of the host is nothing at all.
      {"nothing", [](Sandbox&) {}, words(kNothingThere)},
      {"a dangling link", link_to("created.txt"),
       words(on_win32() ? kNothingThere : kALink)},
      {"a link to a file of the sysop's", link_to(kVictim), words(kALink)},
      {"a link to another account's file",
       [&](Sandbox& box) { fs::create_symlink(theirs.file(), box.dir() / kTopstat1); },
       words(kALink)},
      {"a link to users.dat", link_to(kUsersDat), own_board("data/users.dat")},
      {"a link to mystic.dat", link_to("board/mystic.dat"), own_board("mystic.dat")},
      {"a link to config.cfg", link_to("config.cfg"), own_program("config.cfg")},
      {"a link to topud.ans", link_to("topud.ans"), own_program("topud.ans")},
      {"a link to toppc.ans", link_to("toppc.ans"), own_program("toppc.ans")},
      {"a link to topud.asc", link_to("topud.asc"), own_program("topud.asc")},
      {"a link to toppc.asc", link_to("toppc.asc"), own_program("toppc.asc")},
      {"a link to history.dat",
       [&](Sandbox& box) {
         box.write("history.dat", kVictimBytes);
         link_to("history.dat")(box);
       },
       own_program("history.dat")},
      {"a hard link of history.bad",
       [](Sandbox& box) {
         box.write("history.bad", kVictimBytes);
         fs::create_hard_link(box.dir() / "history.bad", box.dir() / kTopstat1);
       },
       own_program("history.bad")},
      {"a hard link of users.dat",
       [](Sandbox& box) { plant(box, kTopstat1, Kind::hard_link_to_users); },
       own_board("data/users.dat")},
      {"a hard link of a file of the sysop's",
       [](Sandbox& box) { plant(box, kTopstat1, Kind::hard_link_to_victim); },
       words(kASecondName)},
      {"a folder", [](Sandbox& box) { plant(box, kTopstat1, Kind::folder); },
       words(kNoPlainFile)},
      {"a FIFO", [](Sandbox& box) { plant(box, kTopstat1, Kind::fifo); },
       words(kNoPlainFile)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Sandbox box;
    box.standard_board(kSafetyBoard);
    box.write("board/mystic.dat",
              "\x07"
              "1.07.03");
    box.write(kVictim, kVictimBytes);
    // The twins are templates the run reads; their screens come after topstat1.ans.
    if (std::string(c.name).find(".asc") != std::string::npos)
      for (const char* twin : {"topud.asc", "toppc.asc"}) box.write(twin, "$UN1\r\n");
    c.plant(box);
    box.write(kTopstat2, kLastNight2);
    no_new_files(box);
    const Snapshot before = snapshot(box);
    const ino_t inode = inode_of(box.dir() / kTopstat1);
    RunResult result = box.run({}, {.unprivileged = true, .time_limit_seconds = 60});
    expect_outcome(box, result, before, c.in_the_way == nullptr,
                   c.in_the_way ? c.in_the_way(box) : "");
    if (c.in_the_way == nullptr) {
      EXPECT_EQ(inode_of(box.dir() / kTopstat1), inode) << "written where it stands";
    }
    EXPECT_EQ(read_file(theirs.file()), AnotherAccountsFile::kBytes);
  }
}

// Written in place, a screen takes the room for its new text before it overwrites a
// byte of the old one, and is cut to its length last: a disk without that room stops
// the run with the old screen whole. Both builds, as nobody, on a text folder of 64 KB.
TEST(WrittenInPlace, AFullDiskKeepsTheOldScreen) {
  if (!can_use_small_disk() || geteuid() != 0 || !can_run_unprivileged())
    GTEST_SKIP() << "as root: a small tmpfs, and a run as nobody whom its mode stops";
  const struct {
    const char* name;
    std::string old_screen;
    int art_lines;  // of the new screen, after its first line
    bool completes;
  } cases[] = {
      {"a screen that grows past the room", kLastNight1, 12000, false},
      {"a screen that grows within it", kLastNight1, 600, true},
      {"a screen that shrinks", board_art(1500), 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Sandbox box;
    box.standard_board(with_art(board_art(c.art_lines)));
    box.write(kTopstat1, c.old_screen);
    box.write(kTopstat2, kLastNight2);
    no_new_files(box);
    const RunResult result =
        box.run({}, {.unprivileged = true, .text_folder_bytes = 64 << 10});
    const std::string screen1 = box.read(kTopstat1);
    if (c.completes) {
      EXPECT_EQ(result.out, completed_output());
      EXPECT_TRUE(screen1 == kScreen1 + board_art(c.art_lines))
          << "topstat1.ans holds " << screen1.size() << " bytes";
      EXPECT_EQ(box.read(kTopstat2), kScreen2);
    } else {
      EXPECT_EQ(result.out, banner() + stopped_with(screen_not_written(
                                           box.board_name("text/topstat1.ans"))));
      EXPECT_TRUE(screen1 == c.old_screen)
          << "not the old screen, byte for byte: " << screen1.size() << " bytes";
      EXPECT_EQ(box.read(kTopstat2), kLastNight2);
    }
    EXPECT_EQ(beside_the_screens(box), std::vector<std::string>{});
  }
}

// A planted kill (strace's fault injection: SIGKILL as the call is made, which it then
// never makes) at each write, sync and cut of two screens written in place. What each
// may leave is stated: the first screen grows, so until its new text beyond the old
// length is on disk it is last night's, then that text stands after the old one, then it
// is whole; the second shrinks, so it is torn from its first write until its cut. No
// kill leaves a file beside them, and the next run writes both whole.
TEST(WrittenInPlace, WhatAKillAtEachWriteLeaves) {
  if (on_win32()) GTEST_SKIP() << "strace on the native build";
  if (!can_run_unprivileged()) GTEST_SKIP() << "a run that a folder's mode stops";
  if (std::system("strace -V >/dev/null 2>&1") != 0) GTEST_FAIL() << "install strace";
  const std::string grown = "Uploads: Bob 9 and the rest of the art\r\n";
  const std::string long_ago = repeat("last night's 2, a longer one\r\n", 4);
  const std::string screen2 = "Calls: Ann 7\r\n";
  const std::string old1 = kLastNight1;
  // What each screen may be after a kill, in the order of the run's steps.
  const std::vector<std::string> may1 = {old1, old1 + grown.substr(old1.size()), grown};
  const std::vector<std::string> may2 = {
      long_ago, screen2 + long_ago.substr(screen2.size()), screen2};
  for (const char* call : {"pwrite64", "fsync", "ftruncate"}) {
    for (int when = 1;; ++when) {
      SCOPED_TRACE(std::string(call) + " number " + std::to_string(when));
      ASSERT_LT(when, 20) << "the run never got past its kills";
      Sandbox box;
      Board board = kSafetyBoard;
      board.topud_template = "Uploads: $UN1 $UF1 and the rest of the art\r\n";
      box.standard_board(board);
      box.write(kTopstat1, old1);
      box.write(kTopstat2, long_ago);
      no_new_files(box);
      const RunResult killed =
          box.run({}, {.unprivileged = true,
                       .strace = {"-P", (box.dir() / kTopstat1).string(), "-P",
                                  (box.dir() / kTopstat2).string(), "-e",
                                  std::string("inject=") + call +
                                      ":signal=KILL:when=" + std::to_string(when)}});
      const std::string screen1 = box.read(kTopstat1), screen2_now = box.read(kTopstat2);
      EXPECT_NE(std::find(may1.begin(), may1.end(), screen1), may1.end()) << screen1;
      EXPECT_NE(std::find(may2.begin(), may2.end(), screen2_now), may2.end())
          << screen2_now;
      EXPECT_EQ(beside_the_screens(box), std::vector<std::string>{});
      if (killed.exit_status != 128 + SIGKILL) {
        EXPECT_EQ(killed.exit_status, 0) << killed.out;
        EXPECT_EQ(screen1, grown);
        EXPECT_EQ(screen2_now, screen2);
        break;
      }
      const RunResult next = box.run({}, {.unprivileged = true});
      EXPECT_EQ(next.out, completed_output());
      EXPECT_EQ(box.read(kTopstat1), grown);
      EXPECT_EQ(box.read(kTopstat2), screen2);
    }
  }
}

// A write in place whose overwrite, sync or cut fails (strace's fault injection: the
// call fails with EIO, as on a bad disk) stops the run at that screen with its message,
// and leaves no file beside the screens; the next run writes it whole.
TEST(WrittenInPlace, AFailedOverwriteSyncOrCutStopsTheRun) {
  if (on_win32()) GTEST_SKIP() << "strace on the native build";
  if (!can_run_unprivileged()) GTEST_SKIP() << "a run that a folder's mode stops";
  if (std::system("strace -V >/dev/null 2>&1") != 0) GTEST_FAIL() << "install strace";
  const std::string grown = "Uploads: Bob 9 and the rest of the art\r\n";
  for (const char* call : {"pwrite64", "fsync", "ftruncate"}) {
    SCOPED_TRACE(call);
    Sandbox box;
    Board board = kSafetyBoard;
    board.topud_template = "Uploads: $UN1 $UF1 and the rest of the art\r\n";
    box.standard_board(board);
    // Longer than the new screen: it is cut to the new length last.
    box.write(kTopstat1, repeat("last night's 1, a longer one\r\n", 4));
    box.write(kTopstat2, kLastNight2);
    no_new_files(box);
    const RunResult failed =
        box.run({}, {.unprivileged = true,
                     .strace = {"-P", (box.dir() / kTopstat1).string(), "-e",
                                std::string("inject=") + call + ":error=EIO"}});
    EXPECT_EQ(
        failed.out,
        banner() + stopped_with(screen_not_written(box.board_name("text/topstat1.ans"))));
    EXPECT_EQ(failed.exit_status, 1);
    EXPECT_EQ(box.read(kTopstat2), kLastNight2) << "the run went on";
    EXPECT_EQ(beside_the_screens(box), std::vector<std::string>{});
    const RunResult next = box.run({}, {.unprivileged = true});
    EXPECT_EQ(next.out, completed_output());
    EXPECT_EQ(box.read(kTopstat1), grown);
  }
}

// What an opening of a screen in place may meet after its look at the name found a
// plain file (strace's fault injection on the opening for writing, as when the name
// changes in between): a link planted, something else than a file, the file gone, or a
// folder on the way. The run stops with those words and the old screens stay.
TEST(WrittenInPlace, WhatTheOpeningMeets) {
  if (on_win32()) GTEST_SKIP() << "strace on the native build";
  if (!can_run_unprivileged()) GTEST_SKIP() << "a run that a folder's mode stops";
  const struct {
    const char* error;
    std::string in_the_way;  // empty: the system's refusal, without words of its own
  } cases[] = {
      {"ELOOP", kALink},
      {"EINVAL", kNoPlainFile},
      {"ENOENT", kNothingThere},
      {"ENOTDIR", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    Sandbox box;
    box.standard_board(kSafetyBoard);
    box.write(kTopstat1, kLastNight1);
    box.write(kTopstat2, kLastNight2);
    // The board by its whole name, which the run opens and strace's -P names.
    const std::string board = (box.dir() / "board").string() + "/";
    box.write("config.cfg",
              "Set PATH \"" + board + "\"\r\nSet TOPUD \"66\"\r\nSet TOPPC \"70\"\r\n");
    no_new_files(box);
    const Snapshot before = snapshot(box);
    const RunResult result =
        box.run({}, {.unprivileged = true,
                     .strace = {"-P", board + "text/topstat1.ans", "-e",
                                std::string("inject=openat:error=") + c.error}});
    EXPECT_EQ(result.out, banner() + stopped_with(screen_not_written(
                                         board + "text/topstat1.ans", c.in_the_way)));
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(differences(before, snapshot(box)), "");
  }
}

// A sticky folder (mode 1777, root's) lets the run make files but replace only its own:
// another account's screen that the run may write is written where it stands, with
// the same care.
TEST(WrittenInPlace, AnotherAccountsScreenInAStickyFolder) {
  if (on_win32() || geteuid() != 0)
    GTEST_SKIP() << "natively as root: files of root's and a run as nobody";
  std::vector<std::string> leftovers;
  for (int index = 0; index < 12; ++index)
    leftovers.push_back(new_file(kTopstat1, index));
  struct {
    const char* name;
    std::vector<std::string> at;  // root's: topstat1.ans or names of its new file
    Kind kind;
    unsigned mode;  // when a file
    bool completes;
    std::string in_the_way;
  } cases[] = {
      {"a screen everyone may write", {kTopstat1}, Kind::file, 0666, true, ""},
      {"a screen only root may write", {kTopstat1}, Kind::file, 0644, false, ""},
      {"a hard link", {kTopstat1}, Kind::hard_link_to_victim, 0, false, kASecondName},
      {"a link", {kTopstat1}, Kind::link_to_victim, 0, false, kALink},
      {"a leftover", {leftovers[0]}, Kind::file, 0644, true, ""},
      // Root's leftovers may not be removed: the names after them are taken.
      {"leftovers at twelve names", leftovers, Kind::file, 0644, true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Sandbox box;
    box.standard_board(kSafetyBoard);
    // The text folder is root's, and users.dat the run's own, before root's files go in.
    among_other_accounts(box, 0, 0, 01777, 0);
    for (const std::string& at : c.at) {
      plant(box, at, c.kind);
      if (c.kind == Kind::file)
        fs::permissions(box.dir() / at, static_cast<fs::perms>(c.mode));
    }
    if (c.at.size() > 1) {
      box.write(kTopstat1, kLastNight1);
      fs::permissions(box.dir() / kTopstat1, fs::perms::all);
    }
    // The victim is everyone's to write.
    fs::permissions(box.dir() / kVictim, fs::perms::all);
    const Snapshot before = snapshot(box);
    // Quorvane's folder is root's: the run keeps no record of its screens there.
    expect_outcome(box, box.run({}, {.unprivileged = true, .keep_owners = true}), before,
                   c.completes, c.in_the_way, false);
  }
}

// While quorvane.exe runs, a helper holds topstat1.ans open as the board does for a
// caller who is viewing the bulletin. Shared for writing, the move over it is refused
// and the screen is written where it stands; shared for reading only, it cannot be
// written at all.
TEST(WrittenInPlace, AScreenTheBoardHoldsOpen) {
  if (!on_win32()) GTEST_SKIP() << "Windows's sharing of open files";
  struct {
    Kind kind;
    Sharing sharing;
    bool completes;
    std::function<std::string(const Sandbox&)> in_the_way;
  } cases[] = {
      {Kind::file, Sharing::reading_and_writing, true, nullptr},
      {Kind::file, Sharing::reading_only, false,
       [](const Sandbox&) { return kHeldOpen; }},
      {Kind::link_to_victim, Sharing::reading_and_writing, false,
       [](const Sandbox&) { return kALink; }},
      {Kind::hard_link_to_victim, Sharing::reading_and_writing, false,
       [](const Sandbox&) { return kASecondName; }},
      {Kind::hard_link_to_users, Sharing::reading_and_writing, false,
       [](const Sandbox& box) { return an_own_file(box.board_name("data/users.dat")); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(kind_name(c.kind)) + (c.sharing == Sharing::reading_only
                                                       ? ", shared for reading only"
                                                       : ", shared for writing"));
    Sandbox box;
    box.standard_board(kSafetyBoard);
    plant(box, kTopstat1, c.kind);
    const Snapshot before = snapshot(box);
    HeldOpen held(box, kTopstat1, c.sharing);
    ASSERT_TRUE(held.holding()) << "the helper did not open the screen";
    // The checker, meanwhile, sees what the run will meet, and says it.
    const RunResult check = box.run_check({});
    RunResult result = box.run();
    held.release();
    expect_outcome(box, result, before, c.completes,
                   c.in_the_way ? c.in_the_way(box) : "");
    EXPECT_EQ(check.exit_status == 3, !c.completes) << check.out;
    EXPECT_NE(check.out.find("holds " + box.board_name("text/topstat1.ans") + " open"),
              std::string::npos)
        << check.out;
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
  // Natively, neither root nor able to start a run as nobody: no way to test here.
  if (ways.empty()) GTEST_SKIP() << "no account here to keep a read-only screen from";
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    Sandbox box;
    box.standard_board(kSafetyBoard);
    plant(box, kTopstat1, Kind::read_only_file);
    const Snapshot before = snapshot(box);
    expect_outcome(box, box.run({}, {.unprivileged = way.unprivileged}), before,
                   !way.kept);
  }
}

}  // namespace
}  // namespace quorvane::e2e
