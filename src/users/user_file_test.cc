// Counting and reading users.dat by the board's rules, and the pass that ranks its
// users.
#include "users/user_file.h"

#include "gtest/gtest.h"
#include "platform/platform.h"
#include "testing/memory_disk.h"
#include "testing/user_file_writer.h"
#include "users/messages.h"

namespace quorvane {
namespace {

const Settings kBoard{std::string("board") + separator(), 66, 70, {}};
const std::string kUsersDat = users_file_name(kBoard);

// The names of a ranking's places that hold a user.
std::vector<std::string> names(const TopFive& places) {
  std::vector<std::string> out;
  for (const TopPlace& place : places)
    if (!place.name.empty()) out.push_back(place.name);
  return out;
}

TEST(UserFile, CountsWholeRecordsOnly) {
  const std::string record = users_file_bytes({{.name = "Alice"}});
  struct {
    std::string bytes;
    int count;
    std::size_t part_bytes;
  } cases[] = {
      {"", 0, 0},
      {std::string(584, 'x'), 0, 584},
      {record, 1, 0},
      {std::string(1000, 'x'), 1, 415},
      {record + record + record, 3, 0},
      {record + record + record + record.substr(0, 584), 3, 584},
  };
  for (const auto& c : cases) {
    MemoryDisk disk;
    disk.files[kUsersDat] = c.bytes;
    const std::optional<RecordCount> counted = count_user_records(disk, kUsersDat);
    ASSERT_TRUE(counted) << c.bytes.size() << " bytes";
    EXPECT_EQ(counted->records, c.count) << c.bytes.size() << " bytes";
    EXPECT_EQ(counted->part_bytes, c.part_bytes) << c.bytes.size() << " bytes";
  }
  MemoryDisk missing;
  EXPECT_EQ(count_user_records(missing, kUsersDat), std::nullopt);
}

// A read that fails is no end of the file, wherever it comes: in the count, at the
// count's last read, in the pass, or at its last record. The pass must not go on with
// the users it has.
TEST(UserFile, AReadErrorStopsThePass) {
  const std::string three =
      users_file_bytes({{.name = "A"}, {.name = "B"}, {.name = "C"}}) + "tail";
  // The count reads records 0 to 3 (reads 1 to 4); the pass reads 0 to 2 (5 to 7).
  for (int failing = 1; failing <= 7; ++failing) {
    SCOPED_TRACE("read " + std::to_string(failing) + " fails");
    MemoryDisk disk;
    disk.files[kUsersDat] = three;
    int reads = 0;
    disk.block_read_fails = [&](const std::string&, uint64_t) {
      return ++reads == failing;
    };
    const Result<RankedUsers> ranked =
        rank_users(disk, kBoard, RankingKey::uploads, RankingKey::downloads);
    ASSERT_FALSE(ranked.ok());
    EXPECT_EQ(ranked.error().cause(), Cause::users_unreadable);
    EXPECT_EQ(reads, failing) << "nothing is read after the failed read";
  }
}

TEST(UserFile, ReadsARecordByItsNumber) {
  MemoryDisk disk;
  disk.files[kUsersDat] =
      users_file_bytes({{.name = "Alice", .calls = 1}, {.name = "Bob", .calls = 2}}) +
      "tail";
  UserRecord record;
  ASSERT_EQ(read_user_record(disk, kUsersDat, 1, record), RecordRead::whole);
  EXPECT_EQ(record.bytes, make_user_record({.name = "Bob", .calls = 2}).bytes);
  // Behind the last whole record, and in the tail, nothing is read.
  EXPECT_EQ(read_user_record(disk, kUsersDat, 2, record), RecordRead::past_end);
  EXPECT_EQ(read_user_record(disk, kUsersDat, 3, record), RecordRead::past_end);
}

// The board's rule: a users.dat that the board would not let be changed (read-only,
// or held by the board) stops the run, although it could be read.
TEST(UserFile, AFileThatMayNotBeChangedIsNotRead) {
  MemoryDisk disk;
  disk.files[kUsersDat] = users_file_bytes({{.name = "Alice", .uploads = 3}});
  disk.read_only.insert(kUsersDat);
  UserRecord record;
  EXPECT_EQ(read_user_record(disk, kUsersDat, 0, record), RecordRead::cannot_read);
  const Result<RankedUsers> users =
      rank_users(disk, kBoard, RankingKey::uploads, RankingKey::downloads);
  ASSERT_FALSE(users.ok());
  EXPECT_EQ(users.error().cause(), Cause::users_unreadable);
  EXPECT_EQ(users.error().message(), users_unreadable(kUsersDat).message());
}

TEST(UserFile, RanksTheUsersByTheBoardsRulesAndTellsWhoWasLeftOut) {
  const std::vector<UserFields> users = {
      {.name = "Keep199", .level = 199, .uploads = 1},
      {.name = "Drop200", .level = 200, .uploads = 9},
      {.flags = 0x04, .name = "Deleted", .uploads = 9},
      {.flags = 0x0C, .name = "KeptForGood", .uploads = 9},
      {.flags = 0x01, .name = "LockedOut", .uploads = 1},
      {.name = "", .uploads = 9},
      {.name = "guest", .uploads = 9},
      {.name = "KeepMinus1", .level = -1, .uploads = 1},
      {.name = "Twin", .level = 0, .uploads = 1},
      {.name = "Twin", .level = 10, .uploads = 1},
      {.name = "Drop32767", .level = 32767, .uploads = 9},
  };
  MemoryDisk disk;
  disk.files[kUsersDat] = users_file_bytes(users) + "tail";
  Settings settings = kBoard;
  settings.excluded_names = {"Nobody", "GUEST"};
  const Result<RankedUsers> ranked =
      rank_users(disk, settings, RankingKey::uploads, RankingKey::posts);
  ASSERT_TRUE(ranked.ok());
  // Equal keys keep file order; the five places hold the first five.
  EXPECT_EQ(
      names(ranked->leaders.first),
      (std::vector<std::string>{"Keep199", "LockedOut", "KeepMinus1", "Twin", "Twin"}));
  const UserCounts& counts = ranked->counts;
  EXPECT_EQ(counts.records, 11);
  EXPECT_EQ(counts.eligible, 5);
  EXPECT_EQ(counts.level, 2);
  EXPECT_EQ(counts.deleted, 2);
  EXPECT_EQ(counts.no_name, 1);
  EXPECT_EQ(counts.excluded, 1);
  EXPECT_EQ(counts.by_excluded_name, (std::vector<int>{0, 1}));
}

// One pass gives all four rankings and the totals, over the same users that the
// rankings rank: those left out by the board's rules or config.cfg count nowhere.
TEST(UserFile, OnePassGivesEveryRankingAndTheBoardsTotals) {
  const std::vector<UserFields> users = {
      {.name = "Ann", .calls = 3, .downloads = 2, .download_k = 20, .posts = 1},
      {.name = "Sysop", .level = 255, .calls = 900, .uploads = 90, .posts = 90},
      {.flags = 0x04, .name = "Gone", .calls = 800, .uploads = 80},
      {.name = "", .calls = 700},
      {.name = "GUEST", .calls = 600, .uploads = 60, .upload_k = 600},
      {.name = "Bob", .calls = 5, .uploads = 4, .upload_k = 40, .posts = -7},
  };
  MemoryDisk disk;
  disk.files[kUsersDat] = users_file_bytes(users);
  Settings settings = kBoard;
  settings.excluded_names = {"guest"};
  const Result<BoardUsers> board = read_board_users(disk, settings);
  ASSERT_TRUE(board.ok());
  const BoardStandings& standings = board->standings;
  const auto names_of = [&](RankingKey key) {
    std::vector<std::string> out;
    for (const TopPlace& place : standings.of(key))
      if (!place.name.empty()) out.push_back(place.name);
    return out;
  };
  using Names = std::vector<std::string>;
  EXPECT_EQ(names_of(RankingKey::uploads), (Names{"Bob", "Ann"}));
  EXPECT_EQ(names_of(RankingKey::downloads), (Names{"Ann", "Bob"}));
  EXPECT_EQ(names_of(RankingKey::calls), (Names{"Bob", "Ann"}));
  EXPECT_EQ(names_of(RankingKey::posts), (Names{"Ann", "Bob"}));
  const BoardTotals& totals = standings.totals;
  EXPECT_EQ(totals.users, 2);
  EXPECT_EQ(totals.of(RankingKey::uploads).users, 1);
  EXPECT_EQ(totals.of(RankingKey::uploads).count, 4);
  EXPECT_EQ(totals.of(RankingKey::uploads).kilobytes, 40);
  EXPECT_EQ(totals.of(RankingKey::downloads).kilobytes, 20);
  EXPECT_EQ(totals.of(RankingKey::calls).count, 8);
  EXPECT_EQ(totals.of(RankingKey::calls).users, 2);
  EXPECT_EQ(totals.of(RankingKey::posts).count, 1);
  EXPECT_EQ(totals.of(RankingKey::posts).users, 1);
  EXPECT_EQ(board->counts.eligible, 2);

  // A report's pass gives its leaders from the same standings.
  const Result<RankedUsers> ranked =
      rank_users(disk, settings, RankingKey::calls, RankingKey::posts);
  ASSERT_TRUE(ranked.ok());
  EXPECT_EQ(names(ranked->leaders.first), (Names{"Bob", "Ann"}));
  EXPECT_EQ(names(ranked->leaders.second), (Names{"Ann", "Bob"}));
  EXPECT_EQ(ranked->standings.totals.users, 2);
}

TEST(UserFile, PlacesHoldTheNamesAsPrintedAndTheNumbers) {
  MemoryDisk disk;
  disk.files[kUsersDat] = users_file_bytes({
      {.name = "Pipe|12|CL",
       .downloads = -1,
       .download_k = 77,
       .uploads = 5,
       .upload_k = 500},
      {.name = "Bell\x07",
       .downloads = 3,
       .download_k = 30,
       .uploads = 6,
       .upload_k = 60},
  });
  const Result<RankedUsers> ranked =
      rank_users(disk, kBoard, RankingKey::uploads, RankingKey::downloads);
  ASSERT_TRUE(ranked.ok());
  const TopFive& up = ranked->leaders.first;
  EXPECT_EQ(up[0].name, "Bell?");
  EXPECT_EQ(up[0].count, 6);
  EXPECT_EQ(up[0].kilobytes, 60);
  EXPECT_EQ(up[1].name,
            "Pipe\xb3"
            "12\xb3"
            "CL");
  EXPECT_EQ(up[2].name, "");
  const TopFive& down = ranked->leaders.second;
  EXPECT_EQ(down[0].name, "Bell?");
  EXPECT_EQ(down[1].count, -1);
  EXPECT_EQ(down[1].kilobytes, 77);
}

// The board changes users.dat while a pass reads it.
TEST(UserFile, ChangingUnderThePass) {
  const std::string three =
      users_file_bytes({{.name = "A"}, {.name = "B"}, {.name = "C"}});
  MemoryDisk disk;
  // The count reads records 0 to 3; the pass starts again at 0, with the fifth read.
  int reads = 0;
  auto at_read = [&](int count, std::function<void()> change) {
    reads = 0;
    disk.files[kUsersDat] = three;
    disk.before_block_read = [&, count, change](const std::string&) {
      if (++reads == count) change();
    };
  };
  auto rank = [&] {
    return rank_users(disk, kBoard, RankingKey::calls, RankingKey::posts);
  };

  // Shrunk to one record after the count: the pass ends there.
  at_read(6, [&] { disk.files[kUsersDat].resize(585); });
  Result<RankedUsers> ranked = rank();
  ASSERT_TRUE(ranked.ok());
  EXPECT_EQ(names(ranked->leaders.first), (std::vector<std::string>{"A"}));
  EXPECT_EQ(ranked->counts.records, 1);

  // Grown by a record after the count: the pass reads only the records it counted.
  at_read(5, [&] { disk.files[kUsersDat] += users_file_bytes({{.name = "Late"}}); });
  ranked = rank();
  ASSERT_TRUE(ranked.ok());
  EXPECT_EQ(names(ranked->leaders.first), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(ranked->counts.records, 3);

  // Gone between the two openings of a read in the pass: it cannot be read any more.
  at_read(6, [&] { disk.files.erase(kUsersDat); });
  ranked = rank();
  ASSERT_FALSE(ranked.ok());
  EXPECT_EQ(ranked.error().message(), users_unreadable(kUsersDat).message());

  // Missing from the start.
  disk.before_block_read = nullptr;
  disk.files.clear();
  ranked = rank();
  ASSERT_FALSE(ranked.ok());
  EXPECT_EQ(ranked.error().message(), users_unreadable(kUsersDat).message());
}

}  // namespace
}  // namespace quorvane
