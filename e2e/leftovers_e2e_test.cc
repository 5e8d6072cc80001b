// What a killed run leaves at the names of a screen's new files never stops the next
// run, which removes it, on both builds; removing it removes nothing else, and another
// run's new file is no leftover. The names never run out.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "e2e/program.h"
#include "e2e/safety.h"
#include "gtest/gtest.h"

namespace quorvane::e2e {
namespace {

namespace fs = std::filesystem;

ino_t inode_of(const fs::path& file) {
  struct stat info {};
  return stat(file.c_str(), &info) == 0 ? info.st_ino : 0;
}

// A run removes every leftover of a killed run at any of a screen's new-file names
// before it makes its own, and passes over what it may not remove: a folder, and on
// Windows anything but a plain file of its own name (under Wine a host's link looks
// like the file it leads to, and removing it would remove users.dat). POSIX removes a
// link itself, never what it leads to. The sysop's own backup beside the screen is
// never a leftover.
TEST(Leftovers, NeverStopTheRunAndNothingElseIsRemoved) {
  struct {
    const char* name;
    Kind kind;
    std::vector<int> at;  // the indexes of the names that hold one
    bool removed;         // natively; under Wine only plain files are
  } cases[] = {
      {"a half-written screen", Kind::file, {0}, true},
      {"a link to users.dat", Kind::link_to_users, {0}, true},
      {"a link to a file beside the program", Kind::link_to_victim, {0}, true},
      {"a folder", Kind::folder, {0}, false},
      {"a FIFO", Kind::fifo, {0}, true},
      {"a read-only file", Kind::read_only_file, {0}, true},
      {"half-written screens at names far apart", Kind::file, {0, 2, 5, 11, 30}, true},
      {"twelve folders", Kind::folder, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Sandbox box;
    box.standard_board(kSafetyBoard);
    box.write(kTopstat1, kLastNight1);
    box.write("board/text/topstat1.ans.bak", "the sysop's backup");
    box.write("board/text/topstat1.ans.quorvane-new.bak", "the sysop's backup");
    for (int index : c.at) plant(box, new_file(kTopstat1, index), c.kind);
    Snapshot before = snapshot(box);
    RunResult result = box.run({}, {.time_limit_seconds = 60});
    const bool removed = on_win32()
                             ? c.kind == Kind::file || c.kind == Kind::hard_link_to_victim
                             : c.removed;
    if (removed)
      for (int index : c.at) before.erase(new_file(kTopstat1, index));
    expect_outcome(box, result, before, true);
  }
}

// Another run's new file, still being written, is held by that run (natively its lock;
// under Wine the handle it was made with, here the helper's): it is no leftover, and is
// left alone while the next name is taken. Once no run holds it, it is removed.
TEST(Leftovers, AnotherRunsNewFileIsLeftAlone) {
  Sandbox box;
  box.standard_board(kSafetyBoard);
  const std::string held = new_file(kTopstat1, 0);
  box.write(held, "another run's half screen");
  {
    int fd = -1;
    std::optional<HeldOpen> holder;
    if (on_win32()) {
      holder.emplace(box, held, Sharing::reading_and_writing);
      ASSERT_TRUE(holder->holding());
    } else {
      fd = open((box.dir() / held).c_str(), O_RDONLY);
      ASSERT_GE(fd, 0);
      ASSERT_EQ(flock(fd, LOCK_EX), 0);
    }
    RunResult result = box.run();
    EXPECT_EQ(result.out, completed_output());
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(box.read(kTopstat1), kScreen1);
    EXPECT_EQ(box.read(held), "another run's half screen");
    if (fd >= 0) close(fd);
    if (holder) holder->release();
  }
  RunResult result = box.run();
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(beside_the_screens(box), std::vector<std::string>{});
}

// Names that other runs hold, however many, lead to the next name: the screen is still
// replaced whole by a new file (a new inode), never written in place.
TEST(Leftovers, NamesHeldByOtherRunsLeadToTheNextName) {
  Sandbox box;
  box.standard_board(kSafetyBoard);
  box.write(kTopstat1, kLastNight1);
  const int count = on_win32() ? 3 : 12;
  std::vector<int> locks;
  std::vector<std::unique_ptr<HeldOpen>> holders;
  for (int index = 0; index < count; ++index) {
    const std::string name = new_file(kTopstat1, index);
    box.write(name, "another run's");
    if (on_win32()) {
      holders.push_back(
          std::make_unique<HeldOpen>(box, name, Sharing::reading_and_writing));
      ASSERT_TRUE(holders.back()->holding());
    } else {
      locks.push_back(open((box.dir() / name).c_str(), O_RDONLY));
      ASSERT_EQ(flock(locks.back(), LOCK_EX), 0);
    }
  }
  const ino_t before = inode_of(box.dir() / kTopstat1);
  const Snapshot held = snapshot(box);
  RunResult result = box.run();
  EXPECT_EQ(result.out, completed_output());
  EXPECT_EQ(box.read(kTopstat1), kScreen1);
  EXPECT_NE(inode_of(box.dir() / kTopstat1), before) << "replaced whole, not in place";
  for (int index = 0; index < count; ++index)
    EXPECT_EQ(box.read(new_file(kTopstat1, index)), "another run's");
  EXPECT_FALSE(box.exists(new_file(kTopstat1, count)));
  for (int fd : locks) close(fd);
  for (auto& holder : holders) holder->release();
}

// The shim that the native lock and new-name cases run under (see file_system_shim.cc).
RunOptions with_shim(const std::string& mode, RunOptions options = {}) {
  options.preload = QUORVANE_FILE_SYSTEM_SHIM;
  options.environment.push_back("QUORVANE_FILE_SYSTEM_SHIM=" + mode);
  return options;
}

// The branches of the claim that only an odd file system or a race reaches, natively:
// a file system without locks (no run's new file is claimed, and no leftover is removed,
// so its name is passed over); a leftover that may be opened only for writing (as
// nobody: mode 0200), which is still removed; a new file that another run takes away
// between its making and its lock (its name is left for the next one), and a leftover
// that another run replaces between its opening and its lock (the new file at its name
// is not removed).
TEST(Leftovers, TheClaimsOddBranches) {
  if (on_win32()) GTEST_SKIP() << "a shim in the native process";
  const std::string leftover = new_file(kTopstat1, 0);
  struct {
    const char* name;
    std::string shim;  // empty: none
    bool unprivileged;
    std::vector<std::string> beside;  // what stays beside the screens
    std::string at_first_name;        // what the first new-file name holds afterwards
  } cases[] = {
      {"no locks", "no-locks", false, {"topstat1.ans.quorvane-new"}, "cut off"},
      {"a leftover that opens only for writing", "", true, {}, ""},
      {"a new file taken away before its lock", "new-file-taken", false, {}, ""},
      {"a leftover replaced before its lock",
       "leftover-replaced",
       false,
       {"topstat1.ans.quorvane-new"},
       "another run's new file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Sandbox box;
    box.standard_board(kSafetyBoard);
    box.write(kTopstat1, kLastNight1);
    // A leftover, but for the new file taken away: there the first name is free.
    if (c.shim != "new-file-taken") {
      box.write(leftover, "cut off");
      if (c.unprivileged) fs::permissions(box.dir() / leftover, fs::perms::owner_write);
    }
    RunOptions options = {.unprivileged = c.unprivileged};
    if (!c.shim.empty()) options = with_shim(c.shim, options);
    RunResult result = box.run({}, options);
    EXPECT_EQ(result.out, completed_output());
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(box.read(kTopstat1), kScreen1);
    EXPECT_EQ(box.read(kTopstat2), kScreen2);
    EXPECT_EQ(beside_the_screens(box), c.beside);
    if (!c.at_first_name.empty()) {
      EXPECT_EQ(box.read(leftover), c.at_first_name);
    }
  }
}

// A screen's new-file names are its name, ".quorvane-new" and nothing or a number
// without a leading zero: only files of those names are leftovers, and the sysop's
// files of names like them stay. In a text folder that cannot be listed (as nobody,
// mode 0333), the sweep sees no leftover: one at the first name is found as that name
// is taken, and removed.
TEST(Leftovers, OnlyTheNewFileNamesAreLeftovers) {
  struct {
    const char* name;
    std::vector<std::string> kept;     // beside the screens, the sysop's own
    std::vector<std::string> removed;  // leftovers of killed runs
    bool unlisted = false;             // the text folder cannot be listed
  } cases[] = {
      {"names like the new files'",
       {"topstat1.ans.quorvane-new01", "topstat1.ans.quorvane-new-1",
        "topstat1.ans.quorvane-new1x", "topstat1.ans.quorvane-newer"},
       {"topstat1.ans.quorvane-new", "topstat1.ans.quorvane-new3",
        "topstat1.ans.quorvane-new10"}},
      {"a folder that cannot be listed", {}, {"topstat1.ans.quorvane-new"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.unlisted && (on_win32() || !can_run_unprivileged())) continue;
    Sandbox box;
    box.standard_board(kSafetyBoard);
    box.write(kTopstat1, kLastNight1);
    for (const std::string& name : c.kept) box.write("board/text/" + name, "the sysop's");
    for (const std::string& name : c.removed) box.write("board/text/" + name, "cut off");
    RunOptions options = {.time_limit_seconds = 60};
    if (c.unlisted) {
      fs::permissions(box.dir() / "board/text", static_cast<fs::perms>(0333));
      options.unprivileged = true;
    }
    const RunResult result = box.run({}, options);
    if (c.unlisted)
      fs::permissions(box.dir() / "board/text", static_cast<fs::perms>(0755));
    EXPECT_EQ(result.out, completed_output());
    EXPECT_EQ(box.read(kTopstat1), kScreen1);
    EXPECT_EQ(box.read(kTopstat2), kScreen2);
    std::vector<std::string> kept = c.kept;
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(beside_the_screens(box), kept);
  }
}

// Runs killed at random moments (SIGKILL, as a power cut or the sysop would), then one
// that is let be: it completes, both screens are whole, and nothing is left beside them.
TEST(Leftovers, AfterRandomKillsTheNextRunLeavesNothing) {
  // A screen of some 400 KB, so that many kills fall into its writing.
  const std::string art = board_art(16000);
  Sandbox box;
  box.standard_board(with_art(art));
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(box.run().exit_status, 0);
  const long took = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - start)
                        .count();
  std::mt19937 random(20240531);
  std::uniform_int_distribution<long> moment(0, took + took / 5);
  // Some 3 seconds natively, 12 under Wine.
  constexpr int kKills = 500;
  int left = 0;  // kills that left something beside the screens
  for (int kill = 0; kill < kKills; ++kill) {
    box.run({}, {.kill_after_milliseconds = static_cast<int>(moment(random))});
    if (!beside_the_screens(box).empty()) ++left;
    EXPECT_TRUE(box.read(kTopstat1) == kScreen1 + art) << "a torn topstat1.ans";
    EXPECT_EQ(box.read(kTopstat2), kScreen2);
  }
  RunResult result = box.run();
  std::cout << kKills << " kills, " << left
            << " of them left files beside the screens; the next run left none\n";
  EXPECT_EQ(result.out, completed_output());
  EXPECT_EQ(box.read(kTopstat1), kScreen1 + art);
  EXPECT_EQ(box.read(kTopstat2), kScreen2);
  EXPECT_EQ(beside_the_screens(box), std::vector<std::string>{});
}

}  // namespace
}  // namespace quorvane::e2e
