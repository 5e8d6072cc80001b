// The period bulletins seen from outside on both builds, on days set for each run: the
// first run ever, the month and the week rolling over (from Sunday too), a bad
// history.dat of each kind set aside, the clock going back, no history at all without
// a period bulletin, a kill at each step of writing history.dat, a full disk and a folder
// that takes no new file, and quorvane-check's --show of a period bulletin.
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "e2e/accounts.h"
#include "e2e/held_open.h"
#include "e2e/plant.h"
#include "e2e/program.h"
#include "e2e/tree.h"
#include "gtest/gtest.h"
#include "history/messages.h"

namespace quorvane::e2e {
namespace {

// The board on each day: Ann and Bob call, Cy joins in April.
std::vector<UserFields> board_on(int ann_calls, int bob_calls, bool cy = false) {
  std::vector<UserFields> users = {{.name = "Ann", .calls = ann_calls, .posts = 2},
                                   {.name = "Bob", .calls = bob_calls}};
  if (cy) users.push_back({.name = "Cy", .calls = 3, .posts = 1});
  return users;
}

constexpr char kMonthArt[] = "Month $BEG-$END: $CN1 $CA1, $CN2 $CA2, $CN3 ($USR)\r\n";
constexpr char kLastArt[] = "Last $BEG-$END: $CN1 $CA1, $CN2 $CA2 $PN1 ($USR)\r\n";
constexpr char kPeriodLines[] =
    "Set DATES \"YYYY-MM-DD\"\r\nSet MONTH \"topmonth.ans\"\r\n"
    "Set LASTMONTH \"toplast.ans\"\r\n";

void lay_out(Sandbox& box, const std::vector<UserFields>& users,
             const std::string& lines = kPeriodLines) {
  box.standard_board({.users = users});
  box.write("config.cfg", "Set PATH \"" + box.path_setting("board") +
                              "\"\r\nSet TOPUD \"66\"\r\nSet TOPPC \"70\"\r\n" + lines);
  box.write("topmonth.ans", kMonthArt);
  box.write("toplast.ans", kLastArt);
}

// The files beside the program whose names begin with "history".
std::vector<std::string> history_files(const Sandbox& box) {
  std::vector<std::string> names;
  for (const std::string& name : files_in(box.dir()))
    if (name.rfind("history", 0) == 0) names.push_back(name);
  return names;
}

// A run on a day, with the board as it is then: its console output.
std::string run_on(Sandbox& box, const std::string& day,
                   const std::vector<UserFields>& users) {
  box.make_board(users);
  const RunResult result = box.run({}, {.date = day + " 01:00 fixed"});
  EXPECT_EQ(result.exit_status, 0) << result.out;
  return result.out;
}

TEST(Periods, FromTheFirstRunThroughAMonthsEnd) {
  Sandbox box;
  lay_out(box, board_on(10, 5));
  const std::string done = banner() + completed_notice();
  // The first run ever: its baselines start, no month has ended yet, and it says so.
  EXPECT_EQ(run_on(box, "2027-03-05", board_on(10, 5)),
            banner() + console(first_history_notice()) + completed_notice());
  EXPECT_EQ(box.read("board/text/topmonth.ans"),
            "Month 2027-03-05-2027-03-05:  ,  ,  ()\r\n");
  EXPECT_EQ(box.read("board/text/toplast.ans"), "Last -:  ,    ()\r\n");
  EXPECT_TRUE(box.exists("history.dat"));
  // Within the month; Cy joins.
  EXPECT_EQ(run_on(box, "2027-03-20", board_on(14, 6, true)), done);
  EXPECT_EQ(box.read("board/text/topmonth.ans"),
            "Month 2027-03-05-2027-03-20: Ann 4, Cy 3, Bob (3)\r\n");
  EXPECT_EQ(box.read("board/text/topstat2.ans"), "Ann\r\n");
  // The first run of April takes March's last day with it, and shows it from now on.
  EXPECT_EQ(run_on(box, "2027-04-01", board_on(20, 6, true)), done);
  EXPECT_EQ(box.read("board/text/topmonth.ans"),
            "Month 2027-04-01-2027-04-01:  ,  ,  ()\r\n");
  EXPECT_EQ(box.read("board/text/toplast.ans"),
            "Last 2027-03-05-2027-03-31: Ann 10, Cy 3 Cy (3)\r\n");
  EXPECT_EQ(run_on(box, "2027-04-09", board_on(22, 9, true)), done);
  EXPECT_EQ(box.read("board/text/topmonth.ans"),
            "Month 2027-04-01-2027-04-09: Bob 3, Ann 2,  (2)\r\n");
  EXPECT_EQ(box.read("board/text/toplast.ans"),
            "Last 2027-03-05-2027-03-31: Ann 10, Cy 3 Cy (3)\r\n");
}

// A record without a name is nobody's: the history follows the users around it, and
// the next run reads it as it was written.
TEST(Periods, ARecordWithoutANameIsFollowedByNoOne) {
  Sandbox box;
  const auto board = [](int ann_calls, int bob_calls) {
    return std::vector<UserFields>{{.name = "Ann", .calls = ann_calls},
                                   {.name = "", .calls = 50},
                                   {.name = "Bob", .calls = bob_calls}};
  };
  lay_out(box, board(10, 5));
  const std::string done = banner() + completed_notice();
  EXPECT_EQ(run_on(box, "2027-03-05", board(10, 5)),
            banner() + console(first_history_notice()) + completed_notice());
  EXPECT_EQ(run_on(box, "2027-03-20", board(14, 6)), done);
  EXPECT_EQ(box.read("board/text/topmonth.ans"),
            "Month 2027-03-05-2027-03-20: Ann 4, Bob 1,  (2)\r\n");
  EXPECT_EQ(history_files(box), std::vector<std::string>{"history.dat"});
}

// The first day both platforms' clocks name, and the day before it, which a POSIX
// clock can show but no date may have: the period bulletins wait for a clock that tells
// one.
TEST(Periods, AClockBeforeTheYear1601TellsNoDate) {
  if (on_win32()) GTEST_SKIP() << "a Windows clock names no day before 1601";
  Sandbox box;
  lay_out(box, board_on(10, 5));
  const RunResult before = box.run({}, {.date = "1600-12-31 12:00 fixed"});
  EXPECT_EQ(before.out, banner() + console(no_date_warning()) + completed_notice());
  EXPECT_EQ(before.exit_status, 0);
  EXPECT_FALSE(box.exists("board/text/topmonth.ans"));
  EXPECT_EQ(history_files(box), std::vector<std::string>{});
  EXPECT_EQ(run_on(box, "1601-01-01", board_on(10, 5)),
            banner() + console(first_history_notice()) + completed_notice());
  EXPECT_EQ(box.read("board/text/topmonth.ans"),
            "Month 1601-01-01-1601-01-01:  ,  ,  ()\r\n");
}

TEST(Periods, AWeekFromSunday) {
  Sandbox box;
  lay_out(box, board_on(1, 1),
          "Set FIRSTDAY \"Sunday\"\r\nSet WEEK \"topmonth.ans\"\r\n"
          "Set LASTWEEK \"toplast.ans\"\r\nSet DATES \"DD/MM/YY\"\r\n");
  run_on(box, "2027-03-06", board_on(1, 1));  // a Saturday
  run_on(box, "2027-03-07", board_on(4, 1));  // Sunday: a new week
  EXPECT_EQ(box.read("board/text/toplast.ans"),
            "Last 06/03/27-06/03/27: Ann 3,    (1)\r\n");
  EXPECT_EQ(box.read("board/text/topmonth.ans"),
            "Month 07/03/27-07/03/27:  ,  ,  ()\r\n");
  run_on(box, "2027-03-13", board_on(6, 2));
  EXPECT_EQ(box.read("board/text/topmonth.ans"),
            "Month 07/03/27-13/03/27: Ann 2, Bob 1,  (2)\r\n");
}

// A history.dat that cannot be used never stops the stock screens: the run warns, keeps
// it as history.bad in place of an older one, and starts new baselines.
TEST(Periods, ABadHistoryIsSetAsideAndTheListsStartAgain) {
  const struct {
    const char* what;
    std::string bytes;  // what stands at history.dat: these bytes, or `planted`
    Kind planted;
    BadHistory bad;
    Kind at_bad = Kind::file;  // what stands at history.bad before the run
  } cases[] = {
      {"cut short", "QVHIST\x1a", Kind::file, BadHistory::cut_short},
      {"another program's file", "Name,Calls\r\nAnn,4\r\n", Kind::file,
       BadHistory::not_a_history},
      {"a later version", std::string("QVHIST\x1a\0\x09\0", 10), Kind::file,
       BadHistory::from_the_future},
      {"a folder", "", Kind::folder, BadHistory::folder},
      {"a link", "", Kind::link_to_victim, BadHistory::link},
      // What stands at history.bad: a folder is never replaced, a link is replaced
      // itself and never written through.
      {"cut short, a folder at history.bad", "QVHIST\x1a", Kind::file,
       BadHistory::cut_short, Kind::folder},
      {"cut short, a link at history.bad", "QVHIST\x1a", Kind::file,
       BadHistory::cut_short, Kind::link_to_victim},
      {"a folder, a link at history.bad", "", Kind::folder, BadHistory::folder,
       Kind::link_to_victim},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Sandbox box;
    lay_out(box, board_on(10, 5));
    if (c.at_bad == Kind::file)
      box.write("history.bad", "an older history.bad");
    else
      plant(box, "history.bad", c.at_bad);
    if (c.planted == Kind::file)
      box.write("history.dat", c.bytes);
    else
      plant(box, "history.dat", c.planted);
    const std::string out = run_on(box, "2027-03-05", board_on(10, 5));
    // Under Wine a host's link is never moved: Wine would move what it leads to. A
    // folder at history.bad is never replaced. Where the bad history.dat cannot be
    // kept there, it stays as it is, and so does everything it may lead to; the period
    // screens are not made, and no history is written.
    const AsideStop stop = on_win32() && c.planted == Kind::link_to_victim
                               ? AsideStop::link
                           : c.at_bad == Kind::folder ? AsideStop::folder
                                                      : AsideStop::none;
    const std::string warning = console(bad_history_warning({c.bad}, stop));
    EXPECT_EQ(out, banner() + warning + completed_notice());
    EXPECT_EQ(box.read("board/text/topstat2.ans"), "Ann\r\n");
    if (stop != AsideStop::none) {
      EXPECT_FALSE(box.exists("board/text/topmonth.ans"));
      if (c.planted == Kind::file) {
        EXPECT_EQ(box.read("history.dat"), c.bytes);
      }
      if (c.planted == Kind::link_to_victim) {
        EXPECT_TRUE(std::filesystem::is_symlink(box.dir() / "history.dat"));
      }
      if (c.at_bad == Kind::folder) {
        EXPECT_TRUE(std::filesystem::is_directory(box.dir() / "history.bad"));
      } else {
        EXPECT_EQ(box.read("history.bad"), "an older history.bad");
      }
      EXPECT_EQ(box.read(kVictim), kVictimBytes);
      // The same the next night, as long as it stays in the way.
      EXPECT_EQ(run_on(box, "2027-03-06", board_on(12, 5)),
                banner() + warning + completed_notice());
      continue;
    }
    EXPECT_EQ(box.read("board/text/topmonth.ans"),
              "Month 2027-03-05-2027-03-05:  ,  ,  ()\r\n");
    if (c.planted == Kind::file) {
      EXPECT_EQ(box.read("history.bad"), c.bytes);
    }
    if (c.at_bad == Kind::link_to_victim) {
      EXPECT_EQ(box.read(kVictim), kVictimBytes);
      EXPECT_FALSE(std::filesystem::is_symlink(box.dir() / "history.bad"));
    }
    if (c.planted == Kind::link_to_victim) {
      EXPECT_TRUE(std::filesystem::is_symlink(box.dir() / "history.bad"));
      EXPECT_FALSE(std::filesystem::is_symlink(box.dir() / "history.dat"));
      EXPECT_EQ(box.read(kVictim), kVictimBytes);
    }
    if (c.planted == Kind::folder) {
      EXPECT_TRUE(std::filesystem::is_directory(box.dir() / "history.bad"));
    }
    // New baselines: the next run counts from today's.
    EXPECT_EQ(run_on(box, "2027-03-06", board_on(12, 5)), banner() + completed_notice());
    EXPECT_EQ(box.read("board/text/topmonth.ans"),
              "Month 2027-03-05-2027-03-06: Ann 2,  ,  (1)\r\n");
  }
}

// A clock behind the history's month rolls nothing back: the run warns, fills the
// bulletins against the kept baselines and leaves history.dat as it is.
TEST(Periods, TheClockGoingBack) {
  Sandbox box;
  lay_out(box, board_on(10, 5));
  run_on(box, "2027-04-02", board_on(10, 5));
  const std::string kept = box.read("history.dat");
  const std::string out = run_on(box, "2027-03-30", board_on(13, 5));
  EXPECT_EQ(out,
            banner() +
                console(clock_behind_history_warning(
                    {2027, 3, 30},
                    {PeriodKind::month, {{2027, 4, 1}, {2027, 4, 30}}, {2027, 4, 2}})) +
                completed_notice());
  EXPECT_EQ(box.read("history.dat"), kept);
  // The days are the history's own: no range that ends before it begins.
  EXPECT_EQ(box.read("board/text/topmonth.ans"),
            "Month 2027-04-02-2027-04-02: Ann 3,  ,  (1)\r\n");
  // With the clock right again, the month goes on from its baselines.
  run_on(box, "2027-04-03", board_on(14, 5));
  EXPECT_EQ(box.read("board/text/topmonth.ans"),
            "Month 2027-04-02-2027-04-03: Ann 4,  ,  (1)\r\n");
}

// Without a period bulletin, no history is read or written: a history.dat there stays
// as it is, and none is made.
TEST(Periods, NoHistoryWithoutAPeriodBulletin) {
  for (bool there : {false, true}) {
    SCOPED_TRACE(there ? "a history.dat there" : "none there");
    Sandbox box;
    lay_out(box, board_on(10, 5), "Set ALLTIME \"topmonth.ans\"\r\n");
    if (there) box.write("history.dat", "not read");
    EXPECT_EQ(run_on(box, "2027-03-05", board_on(10, 5)), banner() + completed_notice());
    EXPECT_EQ(box.exists("history.dat"), there);
    if (there) {
      EXPECT_EQ(box.read("history.dat"), "not read");
    }
    EXPECT_FALSE(box.exists("history.bad"));
  }
}

// A planted kill (strace's fault injection) at each step of writing history.dat: its
// new file's making, its lock, its write, its sync, its move. Each leaves the old
// history or the whole new one, and the next run does the same roll-over again.
TEST(Periods, AKillWhileHistoryDatIsWritten) {
  if (on_win32()) GTEST_SKIP() << "strace on the native build";
  if (std::system("strace -V >/dev/null 2>&1") != 0) GTEST_FAIL() << "install strace";
  Sandbox first;
  lay_out(first, board_on(10, 5));
  run_on(first, "2027-03-05", board_on(10, 5));
  const std::string march = first.read("history.dat");
  run_on(first, "2027-04-01", board_on(20, 6));
  const std::string april = first.read("history.dat");
  const std::string last = first.read("board/text/toplast.ans");
  ASSERT_NE(march, april);
  for (const char* call : {"openat", "flock", "write", "fsync", "rename", "renameat2"}) {
    for (int when = 1;; ++when) {
      SCOPED_TRACE(std::string(call) + " number " + std::to_string(when));
      ASSERT_LT(when, 20) << "the run never got past its kills";
      Sandbox box;
      lay_out(box, board_on(20, 6));
      box.write("history.dat", march);
      const std::string history = (box.dir() / "history.dat").string();
      const RunResult killed =
          box.run({}, {.date = "2027-04-01 01:00 fixed",
                       .strace = {"-P", history, "-P", history + ".quorvane-new", "-e",
                                  std::string("inject=") + call +
                                      ":signal=KILL:when=" + std::to_string(when)}});
      const std::string now = box.read("history.dat");
      EXPECT_TRUE(now == march || now == april);
      if (killed.exit_status != 128 + SIGKILL) {
        EXPECT_EQ(now, april);
        break;
      }
      // Killed: the next run does the same roll-over, with the same result.
      EXPECT_EQ(run_on(box, "2027-04-01", board_on(20, 6)),
                banner() + completed_notice());
      EXPECT_EQ(box.read("history.dat"), april);
      EXPECT_EQ(box.read("board/text/toplast.ans"), last);
    }
  }
}

// Two runs at once, each from a whole history: both complete, and history.dat is the
// one that either would write, whole; the next run goes on from it.
TEST(Periods, TwoRunsAtOnce) {
  for (int pair = 0; pair < (on_win32() ? 3 : 10); ++pair) {
    SCOPED_TRACE("pair " + std::to_string(pair));
    Sandbox box;
    lay_out(box, board_on(10, 5));
    run_on(box, "2027-03-05", board_on(10, 5));
    box.make_board(board_on(20, 6, true));
    RunResult first;
    std::thread other([&] { first = box.run({}, {.date = "2027-04-01 01:00 fixed"}); });
    RunResult second = box.run({}, {.date = "2027-04-01 01:00 fixed"});
    other.join();
    for (const RunResult* run : {&first, &second}) {
      EXPECT_EQ(run->out, banner() + completed_notice());
      EXPECT_EQ(run->exit_status, 0);
    }
    EXPECT_EQ(box.read("board/text/toplast.ans"),
              "Last 2027-03-05-2027-03-31: Ann 10, Cy 3 Cy (3)\r\n");
    EXPECT_EQ(history_files(box), std::vector<std::string>{"history.dat"});
    run_on(box, "2027-04-02", board_on(21, 6, true));
    EXPECT_EQ(box.read("board/text/topmonth.ans"),
              "Month 2027-04-01-2027-04-02: Ann 1,  ,  (1)\r\n");
  }
}

// A full disk when history.dat is written stops the run after its screens, and keeps
// the old history, which the next run goes on from. quorvane's folder is a small file
// system that is full, the board's folder beside it is not.
TEST(Periods, AFullDiskKeepsTheOldHistory) {
  if (!can_use_small_disk())
    GTEST_SKIP() << "mounting a small tmpfs needs root, or unshare -rm for the native "
                    "build";
  std::string kept;
  {
    Sandbox first;
    lay_out(first, board_on(10, 5));
    run_on(first, "2027-03-05", board_on(10, 5));
    kept = first.read("history.dat");
  }
  Sandbox box;
  box.standard_board({.users = board_on(20, 6)});
  box.quorvane_folder("q", kPeriodLines);
  const std::string board = box.path_setting("board");
  box.write("q/topmonth.ans", kMonthArt);
  box.write("q/toplast.ans", kLastArt);
  box.write("q/history.dat", kept);
  // Last night's record of the screens: the full disk meets history.dat first.
  box.write("q/screens.dat",
            screen_record(box, {"board/text/topstat1.ans", "board/text/topstat2.ans",
                                "board/text/topmonth.ans", "board/text/toplast.ans"}));
  const RunResult full = box.run({}, {.date = "2027-04-01 01:00 fixed",
                                      .text_folder_bytes = 64 << 10,
                                      .small_folder = "q",
                                      .small_folder_full = true,
                                      .folder = "q"});
  EXPECT_EQ(full.exit_status, 1);
  // quorvane's folder is another than the one the history was taken from: the board's
  // folder is named another way, and the history goes on, told so.
  const std::string moved =
      console(moved_board_warning(board, ".." + board.substr(board.size() - 1) + board));
  EXPECT_EQ(full.out,
            banner() + moved +
                stopped_with("\n\nError creating " + box.program_name("q/history.dat") +
                             "\n The disk is full. The old history.dat "
                             "is kept, and the next run counts the "
                             "periods from it."));
  EXPECT_EQ(box.read("q/history.dat"), kept);
  EXPECT_EQ(box.read("board/text/toplast.ans"),
            "Last 2027-03-05-2027-03-31: Ann 10, Bob 1  (2)\r\n");
  EXPECT_EQ(files_in(box.dir() / "q").size(), 7u);
  // With room again, the same roll-over.
  EXPECT_EQ(box.run({}, {.date = "2027-04-01 01:00 fixed", .folder = "q"}).out,
            banner() + moved + completed_notice());
  EXPECT_EQ(box.read("board/text/toplast.ans"),
            "Last 2027-03-05-2027-03-31: Ann 10, Bob 1  (2)\r\n");
  EXPECT_NE(box.read("q/history.dat"), kept);
}

// A folder of quorvane's that takes no new file: the screens are written, then the run
// stops on history.dat, which keeps the old history; the next run with the folder open
// again makes the same roll-over. Both builds, as nobody.
TEST(Periods, AFolderThatTakesNoNewFileKeepsTheOldHistory) {
  if (!can_run_unprivileged()) GTEST_SKIP() << "needs nobody's Wine prefix";
  Sandbox box;
  lay_out(box, board_on(10, 5));
  run_on(box, "2027-03-05", board_on(10, 5));
  const std::string kept = box.read("history.dat");
  box.make_board(board_on(20, 6));
  // As root, quorvane's folder stays root's and only the board is nobody's; otherwise
  // the folder's mode keeps the run's own account out.
  const bool as_root = geteuid() == 0;
  if (as_root) hand_to_nobody(box.dir() / "board");
  std::filesystem::permissions(
      box.dir(), static_cast<std::filesystem::perms>(as_root ? 0755 : 0555));
  const RunResult stopped = box.run({}, {.date = "2027-04-01 01:00 fixed",
                                         .unprivileged = true,
                                         .keep_owners = as_root,
                                         .time_limit_seconds = 60});
  if (!as_root)
    std::filesystem::permissions(box.dir(), static_cast<std::filesystem::perms>(0755));
  EXPECT_EQ(stopped.exit_status, 1) << stopped.out;
  EXPECT_NE(stopped.out.find("Error creating " + box.program_name("history.dat")),
            std::string::npos)
      << stopped.out;
  EXPECT_NE(stopped.out.find("The old history.dat is kept, and the next run counts the "
                             "periods from it."),
            std::string::npos)
      << stopped.out;
  EXPECT_EQ(box.read("history.dat"), kept);
  EXPECT_EQ(history_files(box), std::vector<std::string>{"history.dat"});
  EXPECT_EQ(box.read("board/text/toplast.ans"),
            "Last 2027-03-05-2027-03-31: Ann 10, Bob 1  (2)\r\n");
  EXPECT_EQ(run_on(box, "2027-04-01", board_on(20, 6)), banner() + completed_notice());
  EXPECT_NE(box.read("history.dat"), kept);
}

// history.dat that cannot be written, for each cause that strace's fault injection
// plants: the screens are written, the run stops naming the cause, the old history is
// kept with nothing beside it, and the next run makes the same roll-over.
TEST(Periods, EachCauseOfAHistoryNotWrittenKeepsTheOldOne) {
  if (on_win32()) GTEST_SKIP() << "strace on the native build";
  const struct {
    const char* name;
    const char* inject;  // strace -e inject=...
    std::string words;
  } cases[] = {
      {"a move refused", "rename:error=EPERM",
       "Another program holds it, or the folder lets no one replace it."},
      {"a move that fails", "rename:error=EIO", "The system refused the new file."},
      {"a new name too long", "openat:error=ENAMETOOLONG",
       "The name of its new file is longer than the system takes."},
      {"a disk full as the new file is made", "openat:error=ENOSPC", "The disk is full."},
      {"a new file refused", "openat:error=EPERM",
       "Quorvane's folder takes no new files."},
      {"a write past the file size limit", "write:error=EFBIG",
       "It is larger than the file size limit of the account that runs quorvane "
       "(ulimit -f)."},
      {"a write past the quota", "write:error=EDQUOT", "The disk is full."},
      {"a write that fails", "write:error=EIO", "The system refused the new file."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Sandbox box;
    lay_out(box, board_on(10, 5));
    run_on(box, "2027-03-05", board_on(10, 5));
    const std::string history = (box.dir() / "history.dat").string();
    const std::string kept = box.read("history.dat");
    box.make_board(board_on(20, 6));
    const RunResult stopped =
        box.run({}, {.date = "2027-04-01 01:00 fixed",
                     .strace = {"-P", history + ".quorvane-new", "-e",
                                std::string("inject=") + c.inject}});
    EXPECT_EQ(stopped.exit_status, 1);
    EXPECT_EQ(stopped.out,
              banner() + stopped_with("\n\nError creating " +
                                      box.program_name("history.dat") + "\n " + c.words +
                                      " The old history.dat is kept, and the next run "
                                      "counts the periods from it."));
    EXPECT_EQ(box.read("history.dat"), kept);
    EXPECT_EQ(history_files(box), std::vector<std::string>{"history.dat"});
    EXPECT_EQ(box.read("board/text/toplast.ans"),
              "Last 2027-03-05-2027-03-31: Ann 10, Bob 1  (2)\r\n");
    EXPECT_EQ(run_on(box, "2027-04-01", board_on(20, 6)), banner() + completed_notice());
    EXPECT_NE(box.read("history.dat"), kept);
  }
}

// history.dat of another account's group that the run's account is not in, in a folder
// the run may write: its new file cannot keep that group, and the run stops with the
// old history kept and nothing beside it, rather than hand it to another group.
TEST(Periods, AHistoryWhoseGroupCannotBeKeptIsKept) {
  if (on_win32() || geteuid() != 0)
    GTEST_SKIP() << "natively as root: a file of another account and a run as nobody";
  Sandbox box;
  lay_out(box, board_on(10, 5));
  run_on(box, "2027-03-05", board_on(10, 5));
  const std::string kept = box.read("history.dat");
  box.make_board(board_on(20, 6));
  hand_to_nobody(box.dir());
  const std::string history = (box.dir() / "history.dat").string();
  ASSERT_EQ(chown(history.c_str(), kOtherAccount, kOtherGroup), 0);
  std::filesystem::permissions(history, static_cast<std::filesystem::perms>(0666));
  const RunResult stopped = box.run(
      {}, {.date = "2027-04-01 01:00 fixed", .unprivileged = true, .keep_owners = true});
  EXPECT_EQ(stopped.exit_status, 1);
  EXPECT_EQ(
      stopped.out,
      banner() + stopped_with("\n\nError creating " + box.program_name("history.dat") +
                              "\n Its new file could not keep the old one's group. "
                              "The old history.dat is kept, and the next run counts "
                              "the periods from it."));
  EXPECT_EQ(box.read("history.dat"), kept);
  EXPECT_EQ(history_files(box), std::vector<std::string>{"history.dat"});
  EXPECT_EQ(box.read("board/text/toplast.ans"),
            "Last 2027-03-05-2027-03-31: Ann 10, Bob 1  (2)\r\n");
}

// history.dat held open by another program that lets others read it but not replace it,
// on Windows: the screens are written, the run stops naming what holds it, and the old
// history is kept; once it is let go, the next run makes the same roll-over.
TEST(Periods, AHistoryHeldOpenIsKept) {
  if (!on_win32()) GTEST_SKIP() << "Windows's sharing of open files";
  Sandbox box;
  lay_out(box, board_on(10, 5));
  run_on(box, "2027-03-05", board_on(10, 5));
  const std::string kept = box.read("history.dat");
  box.make_board(board_on(20, 6));
  HeldOpen held(box, "history.dat", Sharing::reading_only);
  ASSERT_TRUE(held.holding()) << "the helper did not open history.dat";
  const RunResult stopped = box.run({}, {.date = "2027-04-01 01:00 fixed"});
  held.release();
  EXPECT_EQ(stopped.exit_status, 1);
  EXPECT_EQ(
      stopped.out,
      banner() + stopped_with("\n\nError creating " + box.program_name("history.dat") +
                              "\n Another program holds it, or the folder lets no "
                              "one replace it. The old history.dat is kept, and the "
                              "next run counts the periods from it."));
  EXPECT_EQ(box.read("history.dat"), kept);
  EXPECT_EQ(history_files(box), std::vector<std::string>{"history.dat"});
  EXPECT_EQ(box.read("board/text/toplast.ans"),
            "Last 2027-03-05-2027-03-31: Ann 10, Bob 1  (2)\r\n");
  EXPECT_EQ(run_on(box, "2027-04-01", board_on(20, 6)), banner() + completed_notice());
  EXPECT_NE(box.read("history.dat"), kept);
}

// --show fills a period bulletin as the next run would today, and writes nothing.
TEST(Periods, TheCheckerShowsAPeriodBulletinAsTheNextRunWould) {
  Sandbox box;
  lay_out(box, board_on(10, 5));
  run_on(box, "2027-03-30", board_on(10, 5));
  const std::string kept = box.read("history.dat");
  box.make_board(board_on(12, 8));
  RunResult shown =
      box.run_check({"--show", "toplast.ans"}, {.date = "2027-04-01 fixed"});
  EXPECT_EQ(shown.out, "Last 2027-03-30-2027-03-31: Bob 3, Ann 2  (2)\r\n");
  shown = box.run_check({"--show", "topmonth.ans"}, {.date = "2027-03-31 fixed"});
  EXPECT_EQ(shown.out, "Month 2027-03-30-2027-03-31: Bob 3, Ann 2,  (2)\r\n");
  EXPECT_EQ(box.read("history.dat"), kept);
  EXPECT_FALSE(box.exists("history.bad"));
}

}  // namespace
}  // namespace quorvane::e2e
