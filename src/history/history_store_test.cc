// history.dat on a disk held in memory: read only when it is a plain file that holds a
// history, a bad one kept as history.bad, and the new one replaced whole or not at all;
// a run stopped before its history is written leaves the next run the same roll-over.
#include "history/history_store.h"

#include <set>
#include <string>

#include "board/files.h"
#include "gtest/gtest.h"
#include "history/advance.h"
#include "history/history_file.h"
#include "history/messages.h"
#include "testing/memory_disk.h"

namespace quorvane {
namespace {

History sample() {
  History history;
  history.users.add("Ann", 0);
  history.users.add("Bob", 2);
  history.periods.push_back({PeriodKind::month,
                             {{2027, 3, 1}, {2027, 3, 31}},
                             {2027, 3, 4},
                             {{1, 2, 3, 4, 5, 6}, {0, 0, 0, 0, 9, 1}},
                             std::nullopt});
  return history;
}

TEST(HistoryStore, NothingThereIsNoHistoryAndNothingBad) {
  MemoryDisk disk;
  const StoredHistory stored = read_stored_history(disk);
  EXPECT_FALSE(stored.history);
  EXPECT_FALSE(stored.bad);
}

TEST(HistoryStore, ReadsBackWhatItWrote) {
  MemoryDisk disk;
  ASSERT_TRUE(write_stored_history(disk, sample()).ok());
  EXPECT_EQ(disk.files.at(history_file_name()), history_bytes(sample()));
  const StoredHistory stored = read_stored_history(disk);
  ASSERT_TRUE(stored.history);
  EXPECT_EQ(*stored.history, sample());
  EXPECT_FALSE(stored.bad);
  const RunHistory run = start_run_history(disk);
  EXPECT_EQ(run.history, sample());
  EXPECT_EQ(run.warning, "");
  EXPECT_EQ(disk.files.count(bad_history_file_name()), 0u);
}

// What stands at history.dat, set up on the disk.
struct BadCase {
  const char* what;
  void (*plant)(MemoryDisk& disk, const std::string& name);
  BadHistory bad;
};

TEST(HistoryStore, ABadHistoryIsToldAndKeptAsHistoryBad) {
  const std::string whole = history_bytes(sample());
  static std::string kept_bytes;
  kept_bytes = whole;
  const BadCase cases[] = {
      {"cut short",
       [](MemoryDisk& disk, const std::string& name) {
         disk.files[name] = kept_bytes.substr(0, kept_bytes.size() - 1);
       },
       BadHistory::cut_short},
      {"only a part of the magic",
       [](MemoryDisk& disk, const std::string& name) { disk.files[name] = "QVH"; },
       BadHistory::cut_short},
      {"another program's file",
       [](MemoryDisk& disk, const std::string& name) {
         disk.files[name] = "Name,Calls\r\nAnn,4\r\n";
       },
       BadHistory::not_a_history},
      {"empty", [](MemoryDisk& disk, const std::string& name) { disk.files[name] = ""; },
       BadHistory::cut_short},
      {"a later version",
       [](MemoryDisk& disk, const std::string& name) {
         std::string bytes = kept_bytes;
         bytes[8] = 2;
         disk.files[name] = bytes;
       },
       BadHistory::from_the_future},
      {"version 0",
       [](MemoryDisk& disk, const std::string& name) {
         std::string bytes = kept_bytes;
         bytes[8] = 0;
         disk.files[name] = bytes;
       },
       BadHistory::makes_no_sense},
      {"bytes past its end",
       [](MemoryDisk& disk, const std::string& name) {
         disk.files[name] = kept_bytes + "x";
       },
       BadHistory::makes_no_sense},
      {"cannot be read",
       [](MemoryDisk& disk, const std::string& name) {
         disk.files[name] = kept_bytes;
         disk.unopenable.insert(name);
       },
       BadHistory::unreadable},
      {"a link to a whole history",
       [](MemoryDisk& disk, const std::string& name) {
         disk.files[name] = kept_bytes;
         disk.links.insert(name);
       },
       BadHistory::link},
      {"a folder",
       [](MemoryDisk& disk, const std::string& name) { disk.folders.insert(name); },
       BadHistory::folder},
      {"a pipe",
       [](MemoryDisk& disk, const std::string& name) { disk.unopenable.insert(name); },
       BadHistory::not_plain},
  };
  const std::string name = history_file_name(), bad_name = bad_history_file_name();
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.what);
    for (bool older_bad : {false, true}) {
      MemoryDisk disk;
      c.plant(disk, name);
      if (older_bad) {
        disk.files[bad_name] = "an older history.bad";
        disk.links.insert(bad_name);
      }
      const MemoryDisk before = disk;
      const StoredHistory stored = read_stored_history(disk);
      EXPECT_FALSE(stored.history);
      EXPECT_EQ(stored.bad, c.bad);
      // Reading changes nothing: the checker reads it so too.
      EXPECT_EQ(disk.files, before.files);
      // The run warns, sets it aside and starts new baselines.
      const RunHistory run = start_run_history(disk);
      EXPECT_FALSE(run.history);
      EXPECT_EQ(run.warning, bad_history_warning(c.bad, true));
      EXPECT_EQ(disk.at_name(name), AtName::nothing);
      EXPECT_EQ(disk.files.count(bad_name), before.files.count(name));
      if (before.files.count(name) != 0) {
        EXPECT_EQ(disk.files.at(bad_name), before.files.at(name));
      }
      // A link at history.bad is replaced itself; history.bad is a link only where the
      // bad history.dat was one.
      EXPECT_EQ(disk.links.count(bad_name), before.links.count(name));
      // The next run's history takes history.dat's name.
      EXPECT_TRUE(write_stored_history(disk, sample()).ok());
      EXPECT_EQ(read_stored_history(disk).history, sample());
    }
  }
}

TEST(HistoryStore, ABadHistoryThatCannotBeMovedStaysWhereItIs) {
  const std::string name = history_file_name(), bad_name = bad_history_file_name();
  for (bool bad_is_folder : {false, true}) {
    MemoryDisk disk;
    disk.files[name] = "junk";
    if (bad_is_folder)
      disk.folders.insert(bad_name);
    else
      disk.unwritable.insert(bad_name);
    EXPECT_FALSE(set_bad_history_aside(disk));
    EXPECT_EQ(disk.files.at(name), "junk");
    const RunHistory run = start_run_history(disk);
    EXPECT_FALSE(run.history);
    EXPECT_EQ(run.warning, bad_history_warning(BadHistory::not_a_history, false));
    EXPECT_EQ(disk.files.at(name), "junk");
    EXPECT_EQ(disk.folders.count(bad_name), bad_is_folder ? 1u : 0u);
  }
}

TEST(HistoryStore, AFailedWriteKeepsTheOldHistoryAndNamesHistoryDat) {
  const std::string name = history_file_name();
  struct WriteCase {
    const char* what;
    std::set<std::string> MemoryDisk::*set;
    const char* says;
  };
  const WriteCase cases[] = {
      {"a full disk", &MemoryDisk::unwritable, "The disk is full."},
      {"read-only", &MemoryDisk::read_only, "It is read-only."},
  };
  History newer = sample();
  newer.periods[0].baseline[0][4] = 77;
  for (const WriteCase& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryDisk disk;
    disk.files[name] = history_bytes(sample());
    (disk.*(c.set)).insert(name);
    const Status written = write_stored_history(disk, newer);
    ASSERT_FALSE(written.ok());
    EXPECT_EQ(written.error().cause(), Cause::history_not_written);
    EXPECT_EQ(written.error().message(), "\n\nError creating " + name + "\n " + c.says +
                                             " The old history.dat is kept, and the "
                                             "next run counts the periods from it.\n");
    EXPECT_EQ(disk.files.at(name), history_bytes(sample()));
  }
}

// The counters of a month's two runs and the history that a run keeps from them.
History run_on(const Date& today, std::optional<History> kept, int32_t ann_calls) {
  BoardRecords board;
  board.add(0, "Ann", {0, 0, 0, 0, ann_calls, 0}, true);
  board.add(2, "Bob", {0, 0, 0, 0, 9, 1}, true);
  const FollowedUsers none;
  const Following following = follow_users(kept ? kept->users : none, board.users);
  std::optional<PeriodHistory> period;
  if (kept) period = std::move(kept->periods[0]);
  std::vector<PeriodStep> steps;
  steps.push_back(advance_period(std::move(period), PeriodKind::month, WeekStart::monday,
                                 today, board, following, [](const PeriodUsers& users) {
                                   Standings standings{{}, {0}};
                                   users.for_each([&](const PeriodUser& user) {
                                     standings.totals[0] +=
                                         user.counts[counter_index(Counter::calls)];
                                   });
                                   return standings;
                                 }));
  return *next_history(std::move(board), following, std::move(steps));
}

TEST(HistoryStore, ARunStoppedBeforeItsHistoryLeavesTheSameRollOverToTheNext) {
  MemoryDisk disk;
  ASSERT_TRUE(write_stored_history(disk, run_on({2027, 3, 4}, std::nullopt, 10)).ok());
  const std::string march = disk.files.at(history_file_name());
  // The first run of April is stopped (killed, or its disk full) before history.dat.
  const History stopped = run_on({2027, 4, 1}, read_stored_history(disk).history, 25);
  disk.unwritable.insert(history_file_name());
  EXPECT_FALSE(write_stored_history(disk, stopped).ok());
  EXPECT_EQ(disk.files.at(history_file_name()), march);
  disk.unwritable.clear();
  // The next run does the same roll-over, with the same result.
  const History again = run_on({2027, 4, 1}, read_stored_history(disk).history, 25);
  EXPECT_EQ(again, stopped);
  ASSERT_TRUE(again.periods[0].finished);
  EXPECT_EQ(again.periods[0].finished->standings.totals, std::vector<int64_t>{15});
  ASSERT_TRUE(write_stored_history(disk, again).ok());
  EXPECT_EQ(read_stored_history(disk).history, again);
}

}  // namespace
}  // namespace quorvane
