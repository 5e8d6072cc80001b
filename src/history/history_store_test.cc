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
#include "platform/platform.h"
#include "testing/memory_disk.h"

namespace quorvane {
namespace {

bool on_windows() {
  return separator() == '\\';
}

History sample() {
  History history;
  history.users.add("Ann", 0);
  history.users.add("Bob", 2);
  history.periods.push_back({PeriodKind::month,
                             {{2027, 3, 1}, {2027, 3, 31}},
                             {2027, 3, 4},
                             {{1, 2, 3, 4, 5, 6}, {0, 0, 0, 0, 9, 1}},
                             std::nullopt,
                             {2027, 3, 4}});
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
  EXPECT_FALSE(stored.unread);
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
         bytes[8] = 3;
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
      // The run sets it aside, as the checker foresees; Windows moves no link.
      const AsideStop stop =
          on_windows() && c.bad == BadHistory::link ? AsideStop::link : AsideStop::none;
      EXPECT_EQ(bad_history_aside_outlook(disk), stop);
      EXPECT_EQ(set_bad_history_aside(disk, stored), stop);
      if (stop != AsideStop::none) {
        EXPECT_EQ(disk.files, before.files);
        continue;
      }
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

// What stands at history.bad, or at history.dat, keeps the bad one from being moved:
// both stay as they were, the checker foresees it, and the run says why.
TEST(HistoryStore, ABadHistoryThatCannotBeMovedStaysWhereItIs) {
  const std::string name = history_file_name(), bad_name = bad_history_file_name();
  const struct {
    const char* what;
    void (*plant)(MemoryDisk& disk, const std::string& bad_name);
    AsideStop stop;
  } cases[] = {
      {"a folder at history.bad",
       [](MemoryDisk& disk, const std::string& bad) { disk.folders.insert(bad); },
       AsideStop::folder},
      {"history.bad held open",
       [](MemoryDisk& disk, const std::string& bad) {
         disk.files[bad] = "an older one";
         disk.held.insert(bad);
       },
       AsideStop::held},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryDisk disk;
    disk.files[name] = "junk";
    c.plant(disk, bad_name);
    const MemoryDisk before = disk;
    const StoredHistory stored = read_stored_history(disk);
    ASSERT_EQ(stored.bad, BadHistory::not_a_history);
    EXPECT_EQ(bad_history_aside_outlook(disk), c.stop);
    EXPECT_EQ(set_bad_history_aside(disk, stored), c.stop);
    EXPECT_EQ(disk.files, before.files);
    EXPECT_EQ(disk.folders, before.folders);
  }
  // A move that the system refuses, with nothing at history.bad.
  MemoryDisk disk;
  disk.files[name] = "junk";
  disk.unwritable.insert(bad_name);
  EXPECT_EQ(set_bad_history_aside(disk, read_stored_history(disk)), AsideStop::refused);
  EXPECT_EQ(disk.files.at(name), "junk");
}

// Another run may set the same bad history aside, and write its new one, between this
// run's reading and its setting aside: the history.dat there now is not the one judged,
// and is not moved, so that history.bad keeps the bad one.
TEST(HistoryStore, OnlyTheFileJudgedIsSetAside) {
  const std::string name = history_file_name(), bad_name = bad_history_file_name();
  MemoryDisk disk;
  disk.files[name] = "QVHIST";
  const StoredHistory judged = read_stored_history(disk);
  ASSERT_EQ(judged.bad, BadHistory::cut_short);
  // The other run: the cut file kept, a new history in its place.
  ASSERT_TRUE(disk.move_aside(name, bad_name));
  ASSERT_TRUE(write_stored_history(disk, sample()).ok());
  EXPECT_EQ(set_bad_history_aside(disk, judged), AsideStop::changed);
  EXPECT_EQ(disk.files.at(bad_name), "QVHIST");
  EXPECT_EQ(read_stored_history(disk).history, sample());
  // Another bad file of the same kind, but other bytes, is not the one judged either.
  disk.files[name] = "QVHIS";
  EXPECT_EQ(read_stored_history(disk).bad, BadHistory::cut_short);
  EXPECT_EQ(set_bad_history_aside(disk, judged), AsideStop::changed);
  EXPECT_EQ(disk.files.at(bad_name), "QVHIST");
  // Nothing there any more.
  disk.files.erase(name);
  EXPECT_EQ(set_bad_history_aside(disk, judged), AsideStop::changed);
}

// A history.dat that cannot be read tonight, without being bad: held open by another
// program all along, or too big for the memory. It is never set aside.
TEST(HistoryStore, AHistoryThatCannotBeReadTonightIsNotBad) {
  const std::string name = history_file_name();
  MemoryDisk disk;
  disk.files[name] = history_bytes(sample());
  disk.held.insert(name);
  StoredHistory stored = read_stored_history(disk);
  EXPECT_EQ(stored.unread, UnreadHistory::held_open);
  EXPECT_FALSE(stored.bad);
  EXPECT_FALSE(stored.history);
  disk.held.clear();
  disk.too_big.insert(name);
  stored = read_stored_history(disk);
  EXPECT_EQ(stored.unread, UnreadHistory::too_big);
  EXPECT_FALSE(stored.bad);
  // Too big and not beginning as a history: another program's file, which is bad.
  disk.files[name] = "a film, 963 MB of it";
  stored = read_stored_history(disk);
  EXPECT_FALSE(stored.unread);
  EXPECT_EQ(stored.bad, BadHistory::not_a_history);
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
