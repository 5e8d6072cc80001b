// history.dat through a sysop's mistakes and hostile files, on both builds with the day
// set from outside: a kind left out of config.cfg for a night and kept, another board's
// history set aside, a missing one told, a bad one whose aside fails left byte for
// byte, one held open asked for again, many runs at once that set no good one aside,
// what is no plain file at its name, a folder without it that takes no new file, a file
// size limit and a history too big for the memory; the checker's verdict beside the
// run's.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "e2e/program.h"
#include "e2e/tree.h"
#include "gtest/gtest.h"
#include "history/history_file.h"
#include "history/messages.h"

namespace quorvane::e2e {
namespace {

namespace fs = std::filesystem;

constexpr char kWeekArt[] = "Week $BEG-$END: $CN1 $CA1, $CN2 $CA2\r\n";
constexpr char kMonthArt[] = "Month $BEG-$END: $CN1 $CA1, $CN2 $CA2\r\n";
constexpr char kLastArt[] = "Last $BEG-$END: $CN1 $CA1, $CN2 $CA2\r\n";
constexpr char kPeriodLines[] =
    "Set WEEK \"topweek.ans\"\r\nSet MONTH \"topmonth.ans\"\r\n"
    "Set LASTMONTH \"toplast.ans\"\r\n";

std::vector<UserFields> callers(int ann, int bob) {
  return {{.name = "Ann", .calls = ann}, {.name = "Bob", .calls = bob}};
}

void write_config(Sandbox& box, const std::string& lines) {
  box.write("config.cfg", "Set PATH \"" + box.path_setting("board") +
                              "\"\r\nSet TOPUD \"66\"\r\nSet TOPPC \"70\"\r\n"
                              "Set DATES \"YYYY-MM-DD\"\r\n" +
                              lines);
}

void lay_out(Sandbox& box, const std::vector<UserFields>& users,
             const std::string& lines = kPeriodLines) {
  box.standard_board({.users = users});
  write_config(box, lines);
  box.write("topweek.ans", kWeekArt);
  box.write("topmonth.ans", kMonthArt);
  box.write("toplast.ans", kLastArt);
}

RunResult run_on(Sandbox& box, const std::string& day,
                 const std::vector<UserFields>& users, RunOptions options = {}) {
  box.make_board(users);
  options.date = day + " 01:00 fixed";
  return box.run({}, options);
}

// The checker's words for a line that the run says of history.dat.
std::string quoted(const std::string& line) {
  return "quorvane warns \"" + line.substr(0, line.size() - 1) + "\"";
}

// A history of users that the board does not have, taken at its folder.
std::string another_boards(const Sandbox& box) {
  History history;
  history.board = box.path_setting("board");
  std::vector<Counters> baseline;
  for (const char* name : {"Xena", "Yves", "Zora"}) {
    history.users.add(name, static_cast<uint32_t>(history.users.size()));
    baseline.push_back({0, 0, 0, 0, 1, 0});
  }
  history.periods.push_back({PeriodKind::month,
                             {{2027, 3, 1}, {2027, 3, 31}},
                             {2027, 3, 1},
                             baseline,
                             std::nullopt,
                             {2027, 3, 4}});
  return history_bytes(history);
}

// A night's config.cfg that misspells WEEK, or writes MONTH and LASTMONTH in small
// letters: the kind is kept with its counts, the night says so, and the next night
// that shows it again goes on from its baseline.
TEST(HistoryKept, AKindLeftOutOfConfigForANight) {
  Sandbox box;
  lay_out(box, callers(10, 5));
  RunResult result = run_on(box, "2027-03-01", callers(10, 5));
  EXPECT_EQ(result.out, banner() + console(first_history_notice()) + completed_notice());
  // One night of "Set WEK".
  write_config(box,
               "Set WEK \"topweek.ans\"\r\nSet MONTH \"topmonth.ans\"\r\n"
               "Set LASTMONTH \"toplast.ans\"\r\n");
  result = run_on(box, "2027-03-03", callers(12, 5));
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_NE(result.out.find(console(held_kind_warning(PeriodKind::week, {2027, 3, 15}))),
            std::string::npos)
      << result.out;
  // quorvane-check says it that night too.
  EXPECT_NE(box.run_check({}, {.date = "2027-03-03"})
                .out.find(quoted(held_kind_warning(PeriodKind::week, {2027, 3, 15}))),
            std::string::npos);
  write_config(box, kPeriodLines);
  result = run_on(box, "2027-03-04", callers(14, 6));
  EXPECT_EQ(result.out, banner() + completed_notice());
  EXPECT_EQ(box.read("board/text/topweek.ans"),
            "Week 2027-03-01-2027-03-04: Ann 4, Bob 1\r\n");
  // March ends; a night in small letters keeps last month's winners.
  run_on(box, "2027-04-01", callers(20, 6));
  EXPECT_EQ(box.read("board/text/toplast.ans"),
            "Last 2027-03-01-2027-03-31: Ann 10, Bob 1\r\n");
  write_config(box,
               "Set WEEK \"topweek.ans\"\r\nSet month \"topmonth.ans\"\r\n"
               "Set lastmonth \"toplast.ans\"\r\n");
  result = run_on(box, "2027-04-02", callers(21, 9));
  EXPECT_NE(result.out.find(console(held_kind_warning(PeriodKind::month, {2027, 6, 1}))),
            std::string::npos)
      << result.out;
  write_config(box, kPeriodLines);
  EXPECT_EQ(run_on(box, "2027-04-03", callers(22, 10)).out,
            banner() + completed_notice());
  EXPECT_EQ(box.read("board/text/toplast.ans"),
            "Last 2027-03-01-2027-03-31: Ann 10, Bob 1\r\n");
  EXPECT_EQ(box.read("board/text/topmonth.ans"),
            "Month 2027-04-01-2027-04-03: Bob 4, Ann 2\r\n");
}

// A history copied from another board is set aside, with the reason; the checker says
// it before the run, and its verdict is that the period lists start again.
TEST(HistoryKept, AnotherBoardsHistoryIsSetAside) {
  Sandbox box;
  lay_out(box, callers(4215, 30));
  const std::string other = another_boards(box);
  box.write("history.dat", other);
  const std::string warning =
      bad_history_warning({BadHistory::another_board, 3, 3}, AsideStop::none);
  const RunResult check = box.run_check({}, {.date = "2027-03-05"});
  EXPECT_NE(check.out.find(quoted(warning)), std::string::npos) << check.out;
  EXPECT_NE(check.out.find("but the period lists start again"), std::string::npos);
  EXPECT_EQ(check.exit_status, 1);
  EXPECT_EQ(box.read("history.dat"), other);
  const RunResult result = run_on(box, "2027-03-05", callers(4215, 30));
  EXPECT_EQ(result.out, banner() + console(warning) + completed_notice());
  EXPECT_EQ(box.read("history.bad"), other);
  // Not 4,215 calls this month: the lists start today.
  EXPECT_EQ(box.read("board/text/topmonth.ans"), "Month 2027-03-05-2027-03-05:  ,  \r\n");
}

// history.dat gone while the period screens stand: the checker says so before the run,
// the run warns that the lists start again, and the night after is quiet.
TEST(HistoryKept, AMissingHistoryIsTold) {
  Sandbox box;
  lay_out(box, callers(10, 5));
  run_on(box, "2027-03-01", callers(10, 5));
  fs::remove(box.dir() / "history.dat");
  const std::string warning = missing_history_warning(
      std::string("text") + (on_win32() ? "\\" : "/") + "topweek.ans");
  const RunResult check = box.run_check({}, {.date = "2027-03-02"});
  EXPECT_NE(check.out.find(quoted(warning)), std::string::npos) << check.out;
  EXPECT_EQ(check.exit_status, 1);
  EXPECT_EQ(run_on(box, "2027-03-02", callers(12, 5)).out,
            banner() + console(warning) + completed_notice());
  EXPECT_EQ(run_on(box, "2027-03-03", callers(13, 5)).out, banner() + completed_notice());
  EXPECT_EQ(box.read("board/text/topweek.ans"),
            "Week 2027-03-02-2027-03-03: Ann 1,  \r\n");
}

constexpr char kBad[] = "Name,Calls\r\nAnn,4\r\n";

// A bad history.dat that cannot be kept as history.bad is left byte for byte, and so
// are the period screens; no history is written, the run completes, and the checker
// says the same. Where history.bad is a link, the link itself is replaced and what it
// leads to stays.
TEST(HistoryKept, ABadHistoryWhoseAsideFails) {
  const std::string bad = kBad;
  const struct {
    const char* what;
    Kind at_bad;  // what stands at history.bad
    bool held = false;
    AsideStop stop = AsideStop::none;
  } cases[] = {
      {"a folder at history.bad", Kind::folder, false, AsideStop::folder},
      {"a link at history.bad", Kind::link_to_victim},
      {"history.bad held open", Kind::file, true, AsideStop::held},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.held && !on_win32()) continue;  // Windows's sharing of open files
    Sandbox box;
    lay_out(box, callers(10, 5));
    box.write("history.dat", bad);
    plant(box, "history.bad", c.at_bad);
    for (const char* screen : {"topweek.ans", "topmonth.ans", "toplast.ans"})
      box.write(std::string("board/text/") + screen, kLastNight1);
    // Last night's run wrote them, and its record names them.
    box.write("screens.dat",
              screen_record(box, {"board/text/topweek.ans", "board/text/topmonth.ans",
                                  "board/text/toplast.ans"}));
    std::optional<HeldOpen> holder;
    if (c.held) {
      holder.emplace(box, "history.bad", Sharing::nothing);
      ASSERT_TRUE(holder->holding());
    }
    const std::string warning = bad_history_warning({BadHistory::not_a_history}, c.stop);
    const RunResult check = box.run_check({}, {.date = "2027-03-05"});
    EXPECT_NE(check.out.find(quoted(warning)), std::string::npos) << check.out;
    EXPECT_EQ(check.exit_status, 1);
    const RunResult result = run_on(box, "2027-03-05", callers(12, 5));
    if (holder) holder->release();
    EXPECT_EQ(result.out, banner() + console(warning) + completed_notice());
    EXPECT_EQ(result.exit_status, 0);
    if (c.stop == AsideStop::none) {
      EXPECT_EQ(box.read("history.bad"), bad);
      EXPECT_FALSE(fs::is_symlink(box.dir() / "history.bad"));
      EXPECT_EQ(box.read(kVictim), kVictimBytes);
      continue;
    }
    EXPECT_EQ(box.read("history.dat"), bad);
    for (const char* screen : {"topweek.ans", "topmonth.ans", "toplast.ans"})
      EXPECT_EQ(box.read(std::string("board/text/") + screen), kLastNight1);
    // The same the next night, as long as history.bad stays in the way.
    if (!c.held) {
      EXPECT_EQ(run_on(box, "2027-03-06", callers(12, 5)).out,
                banner() + console(warning) + completed_notice());
      EXPECT_EQ(box.read("history.dat"), bad);
    }
  }
}

// On a full disk the aside, a move, is made; the new history then cannot be written,
// and the stop says that no history.dat stands. quorvane's folder is a small file system
// that is full, the board's folder beside it is not.
TEST(HistoryKept, ABadHistoryOnAFullDisk) {
  if (!can_use_small_disk())
    GTEST_SKIP() << "mounting a small tmpfs needs root, or unshare -rm for the native "
                    "build";
  Sandbox box;
  box.standard_board({.users = callers(10, 5)});
  box.quorvane_folder("q", kPeriodLines);
  box.write("q/topweek.ans", kWeekArt);
  box.write("q/topmonth.ans", kMonthArt);
  box.write("q/toplast.ans", kLastArt);
  box.write("q/history.dat", kBad);
  // Last night's record of the screens: the full disk meets history.dat first.
  box.write("q/screens.dat",
            screen_record(box, {"board/text/topstat1.ans", "board/text/topstat2.ans",
                                "board/text/topweek.ans", "board/text/topmonth.ans",
                                "board/text/toplast.ans"}));
  const RunResult full = box.run({}, {.date = "2027-03-05 01:00 fixed",
                                      .text_folder_bytes = 64 << 10,
                                      .small_folder = "q",
                                      .small_folder_full = true,
                                      .folder = "q"});
  EXPECT_EQ(full.exit_status, 1);
  EXPECT_EQ(
      full.out,
      banner() +
          console(bad_history_warning({BadHistory::not_a_history}, AsideStop::none)) +
          stopped_with("\n\nError creating " + box.program_name("q/history.dat") +
                       "\n The disk is full. No history.dat stands, and the next run "
                       "starts the period lists again."));
  EXPECT_EQ(box.read("q/history.bad"), kBad);
  EXPECT_FALSE(box.exists("q/history.dat"));
}

// A good history.dat that another program holds open without sharing, as a backup or
// an editor does: let go within a second, it is read and the night goes on; held all
// along, it is left as it is, the period screens with it, and the run says why.
TEST(HistoryKept, AHeldHistoryIsAskedForAgain) {
  if (!on_win32()) GTEST_SKIP() << "Windows's sharing of open files";
  for (const int held_milliseconds : {500, 0}) {
    SCOPED_TRACE(held_milliseconds);
    Sandbox box;
    lay_out(box, callers(10, 5));
    run_on(box, "2027-03-01", callers(10, 5));
    const std::string kept = box.read("history.dat");
    const std::string week = box.read("board/text/topweek.ans");
    HeldOpen held(box, "history.dat", Sharing::nothing);
    ASSERT_TRUE(held.holding());
    std::thread letting_go([&] {
      if (held_milliseconds == 0) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(held_milliseconds));
      held.release();
    });
    const RunResult result = run_on(box, "2027-03-02", callers(12, 5));
    letting_go.join();
    held.release();
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_FALSE(box.exists("history.bad"));
    if (held_milliseconds > 0) {
      EXPECT_EQ(result.out, banner() + completed_notice());
      EXPECT_EQ(box.read("board/text/topweek.ans"),
                "Week 2027-03-01-2027-03-02: Ann 2,  \r\n");
      EXPECT_NE(box.read("history.dat"), kept);
    } else {
      EXPECT_EQ(result.out,
                banner() + console(unread_history_warning(UnreadHistory::held_open)) +
                    completed_notice());
      EXPECT_EQ(box.read("history.dat"), kept);
      EXPECT_EQ(box.read("board/text/topweek.ans"), week);
    }
  }
}

// Fifty runs at once on a good history, on the night of a roll-over: none sets it aside,
// and history.dat is a whole history that the next run goes on from.
TEST(HistoryKept, FiftyRunsAtOnceSetNoGoodHistoryAside) {
  Sandbox box;
  lay_out(box, callers(10, 5));
  run_on(box, "2027-03-31", callers(10, 5));
  box.make_board(callers(20, 6));
  constexpr int kRuns = 50;
  std::vector<RunResult> results(kRuns);
  std::vector<std::thread> runs;
  for (int run = 0; run < kRuns; ++run)
    runs.emplace_back([&, run] {
      results[run] =
          box.run({}, {.date = "2027-04-01 01:00 fixed", .time_limit_seconds = 300});
    });
  for (std::thread& run : runs) run.join();
  for (int run = 0; run < kRuns; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    EXPECT_EQ(results[run].out, banner() + completed_notice());
    EXPECT_EQ(results[run].exit_status, 0);
  }
  EXPECT_FALSE(box.exists("history.bad"));
  EXPECT_EQ(read_history(box.read("history.dat")).verdict, HistoryVerdict::fine);
  EXPECT_EQ(box.read("board/text/toplast.ans"),
            "Last 2027-03-31-2027-03-31: Ann 10, Bob 1\r\n");
  EXPECT_EQ(run_on(box, "2027-04-02", callers(21, 6)).out, banner() + completed_notice());
  EXPECT_EQ(box.read("board/text/topmonth.ans"),
            "Month 2027-04-01-2027-04-02: Ann 1,  \r\n");
}

// A FIFO, a device or a socket at history.dat is a bad history: kept as history.bad
// where it can be moved, else left as it is, and told; never a stop.
TEST(HistoryKept, NoPlainFileAtHistoryDat) {
  for (const Kind kind : {Kind::fifo, Kind::socket, Kind::device}) {
    SCOPED_TRACE(kind_name(kind));
    Sandbox box;
    lay_out(box, callers(10, 5));
    plant(box, "history.dat", kind);
    const RunResult result = run_on(box, "2027-03-05", callers(10, 5));
    EXPECT_EQ(result.exit_status, 0) << result.out;
    EXPECT_EQ(result.out.find("Error creating"), std::string::npos) << result.out;
    const bool kept = fs::exists(fs::symlink_status(box.dir() / "history.bad"));
    // The device is /dev/zero by way of a link: a link natively, what it leads to under
    // Wine.
    const BadHistory bad =
        kind == Kind::device && !on_win32() ? BadHistory::link : BadHistory::not_plain;
    if (kept) {
      EXPECT_EQ(result.out, banner() +
                                console(bad_history_warning({bad}, AsideStop::none)) +
                                completed_notice());
    } else {
      EXPECT_EQ(result.out.substr(0, banner().size()), banner());
      EXPECT_NE(result.out.find("and cannot be kept as history.bad"), std::string::npos)
          << result.out;
    }
  }
}

// A folder of quorvane's that takes no new file and holds no history.dat: the screens
// are written, the run stops on history.dat and says that none stands. As nobody.
TEST(HistoryKept, AFolderWithoutHistoryThatTakesNoNewFile) {
  if (!can_run_unprivileged()) GTEST_SKIP() << "needs nobody's Wine prefix";
  Sandbox box;
  lay_out(box, callers(10, 5));
  // The record of the screens names them already: the folder meets history.dat first.
  box.write("screens.dat",
            screen_record(box, {"board/text/topstat1.ans", "board/text/topstat2.ans",
                                "board/text/topweek.ans", "board/text/topmonth.ans",
                                "board/text/toplast.ans"}));
  const bool as_root = geteuid() == 0;
  if (as_root) hand_to_nobody(box.dir() / "board");
  fs::permissions(box.dir(), static_cast<fs::perms>(as_root ? 0755 : 0555));
  const RunResult stopped = box.run({}, {.date = "2027-04-01 01:00 fixed",
                                         .unprivileged = true,
                                         .keep_owners = as_root,
                                         .time_limit_seconds = 60});
  if (!as_root) fs::permissions(box.dir(), static_cast<fs::perms>(0755));
  EXPECT_EQ(stopped.exit_status, 1) << stopped.out;
  EXPECT_NE(stopped.out.find(console("\n Quorvane's folder takes no new files. No "
                                     "history.dat stands, and the next run starts the "
                                     "period lists again.")),
            std::string::npos)
      << stopped.out;
  EXPECT_FALSE(box.exists("history.dat"));
}

// A history that the file size limit (ulimit -f) keeps from being written: the stop
// says so, and the old history is kept.
TEST(HistoryKept, AFileSizeLimit) {
  if (on_win32()) GTEST_SKIP() << "Windows has no file size limit";
  std::vector<UserFields> many;
  for (int user = 0; user < 60; ++user)
    many.push_back({.name = "Caller number " + std::to_string(user), .calls = user});
  Sandbox box;
  lay_out(box, many);
  run_on(box, "2027-03-01", many);
  const std::string kept = box.read("history.dat");
  ASSERT_GT(kept.size(), 3000u);
  const RunResult result = run_on(box, "2027-03-02", many, {.file_size_limit = 2000});
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_EQ(
      result.out,
      banner() + stopped_with("\n\nError creating " + box.program_name("history.dat") +
                              "\n It is larger than the file size limit of the "
                              "account that runs quorvane (ulimit -f). The old "
                              "history.dat is kept, and the next run counts the "
                              "periods from it."));
  EXPECT_EQ(box.read("history.dat"), kept);
}

// A history.dat of 3 GB, more than the memory quorvane can have: it is left as it is
// and told, never a bare stop for memory; one that is no history at all is set aside.
TEST(HistoryKept, AHistoryTooBigForTheMemory) {
  // The 32-bit build holds no 3 GB; the native one is held to 512 MB.
  if (!on_win32() && QUORVANE_SANITIZED)
    GTEST_SKIP() << "the sanitizers reserve more memory than the limit";
  for (const bool begins_as_history : {true, false}) {
    SCOPED_TRACE(begins_as_history ? "a history's beginning" : "another file");
    Sandbox box;
    lay_out(box, callers(10, 5));
    const fs::path name = box.dir() / "history.dat";
    {
      std::string start = begins_as_history ? history_bytes({}) : "a film";
      box.write("history.dat", start);
      fs::resize_file(name, 3ull << 30);  // sparse: it takes no room on the disk
    }
    const RunResult result = run_on(box, "2027-03-05", callers(10, 5),
                                    {.memory_limit = on_win32() ? -1 : 512L << 20});
    EXPECT_EQ(result.exit_status, 0) << result.out;
    if (begins_as_history) {
      EXPECT_EQ(result.out, banner() +
                                console(unread_history_warning(UnreadHistory::too_big)) +
                                completed_notice());
      EXPECT_EQ(fs::file_size(name), 3ull << 30);
    } else {
      EXPECT_EQ(result.out, banner() +
                                console(bad_history_warning({BadHistory::not_a_history},
                                                            AsideStop::none)) +
                                completed_notice());
      EXPECT_EQ(fs::file_size(box.dir() / "history.bad"), 3ull << 30);
    }
  }
}

}  // namespace
}  // namespace quorvane::e2e
