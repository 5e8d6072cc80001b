// Where a screen cannot be replaced, it is written where it stands, and only when it is
// a plain file of one name: in a text folder that takes no new file, as another
// account's screen in a sticky folder, while the board holds it open. A screen that the
// run may not write is kept.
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

// Where the screen cannot be replaced, it is written where it stands only when it is a
// plain file of one name; anything else stops the run and is left as it was, and so is
// what it leads to. A screen that is not there yet cannot be written at all.
TEST(WrittenInPlace, OnlyAPlainFileWhenTheTextFolderTakesNoNewFile) {
  // Under Wine a link of the host looks to Windows programs exactly like the file it
  // points to (no reparse point, one name), so quorvane.exe writes through it, as
  // README.TXT warns; only a real Windows refuses it. Never through a link to the
  // board's own users.dat, though: the run knows that file, and stops.
  for (Kind kind : {Kind::file, Kind::nothing, Kind::link_to_victim, Kind::dangling_link,
                    Kind::link_to_users, Kind::hard_link_to_users,
                    Kind::hard_link_to_victim, Kind::fifo}) {
    SCOPED_TRACE(kind_name(kind));
    Sandbox box;
    box.standard_board(kSafetyBoard);
    plant(box, kTopstat1, kind);
    // With nothing at topstat1.ans, neither screen is there yet.
    if (kind != Kind::nothing) box.write(kTopstat2, kLastNight2);
    // Every file writable for the run; the folder takes no new file.
    for (const char* name : {kUsersDat, kVictim, kTopstat2})
      if (box.exists(name)) fs::permissions(box.dir() / name, fs::perms::all);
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
    expect_outcome(box, box.run({}, {.unprivileged = true, .keep_owners = true}), before,
                   c.completes);
  }
}

// While quorvane.exe runs, a helper holds topstat1.ans open as the board does for a
// caller who is viewing the bulletin. Shared for writing, the move over it is refused
// and the screen is written where it stands; shared for reading only, it cannot be
// written at all.
TEST(WrittenInPlace, AScreenTheBoardHoldsOpen) {
  if (!on_win32()) GTEST_SKIP() << "Windows's sharing of open files";
  // Wine shows a link of the host to Windows programs exactly as the file it points to
  // (no reparse point, one name): a link held open is written through there, and only
  // a real Windows refuses it. What Wine does show is tested: the count of names.
  struct {
    Kind kind;
    Sharing sharing;
    bool completes;
  } cases[] = {
      {Kind::file, Sharing::reading_and_writing, true},
      {Kind::file, Sharing::reading_only, false},
      {Kind::hard_link_to_victim, Sharing::reading_and_writing, false},
      {Kind::hard_link_to_users, Sharing::reading_and_writing, false},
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
    RunResult result = box.run();
    held.release();
    expect_outcome(box, result, before, c.completes);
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
    box.standard_board(kSafetyBoard);
    plant(box, kTopstat1, Kind::read_only_file);
    const Snapshot before = snapshot(box);
    expect_outcome(box, box.run({}, {.unprivileged = way.unprivileged}), before,
                   !way.kept);
  }
}

}  // namespace
}  // namespace quorvane::e2e
