// Counting and reading users.dat, and which users a report may rank.
#include "users/user_file.h"

#include "gtest/gtest.h"
#include "platform/memory_disk.h"
#include "platform/platform.h"
#include "users/user_file_writer.h"

namespace quorvane {
namespace {

const Settings kBoard{std::string("board") + separator(), 66, 70};
const std::string kUsersDat = users_file_name(kBoard);

std::vector<std::string> names(const UserList& list) {
  std::vector<std::string> out;
  for (const UserRecord& entry : list) out.emplace_back(user_name(entry));
  return out;
}

TEST(UserFile, IsNamedFromThePathAsWritten) {
  EXPECT_EQ(users_file_name(Settings{"C:\\mystic\\", 0, 0}),
            std::string("C:\\mystic\\data") + separator() + "users.dat");
  EXPECT_EQ(users_file_name(Settings{"", 0, 0}),
            std::string("data") + separator() + "users.dat");
}

TEST(UserFile, CountsWholeRecordsOnly) {
  const std::string record = users_file_bytes({{.name = "Alice"}});
  struct {
    std::string bytes;
    int count;
  } cases[] = {
      {"", 0},
      {std::string(584, 'x'), 0},
      {record, 1},
      {std::string(1000, 'x'), 1},
      {record + record + record, 3},
      {record + record + record + record.substr(0, 584), 3},
  };
  for (const auto& c : cases) {
    MemoryDisk disk;
    disk.files[kUsersDat] = c.bytes;
    EXPECT_EQ(count_user_records(disk, kUsersDat), c.count) << c.bytes.size() << " bytes";
  }
  MemoryDisk missing;
  EXPECT_EQ(count_user_records(missing, kUsersDat), std::nullopt);
}

TEST(UserFile, ReadsARecordByItsNumber) {
  MemoryDisk disk;
  disk.files[kUsersDat] =
      users_file_bytes({{.name = "Alice", .calls = 1}, {.name = "Bob", .calls = 2}}) +
      "tail";
  UserRecord record;
  ASSERT_EQ(read_user_record(disk, kUsersDat, record, 1), RecordRead::whole);
  EXPECT_EQ(record.bytes, make_user_record({.name = "Bob", .calls = 2}).bytes);
  // Behind the last whole record, and in the tail, nothing is read.
  EXPECT_EQ(read_user_record(disk, kUsersDat, record, 2), RecordRead::none);
  EXPECT_EQ(read_user_record(disk, kUsersDat, record, 3), RecordRead::none);
}

TEST(UserFile, KeepsUsersBelowLevel200InFileOrder) {
  const std::vector<UserFields> users = {
      {.name = "Keep199", .level = 199},   {.name = "Drop200", .level = 200},
      {.name = "KeepMinus1", .level = -1}, {.name = "Drop32767", .level = 32767},
      {.name = "Twin", .level = 0},        {.name = "Twin", .level = 10},
  };
  MemoryDisk disk;
  disk.files[kUsersDat] = users_file_bytes(users);
  UserList eligible;
  Error error;
  ASSERT_TRUE(collect_eligible_users(disk, kBoard, &eligible, &error));
  EXPECT_EQ(names(eligible),
            (std::vector<std::string>{"Keep199", "KeepMinus1", "Twin", "Twin"}));
  // The copies keep every byte the program does not read.
  UserRecord expected = make_user_record(users[2]);
  convert_name(expected);
  EXPECT_EQ(eligible[1].bytes, expected.bytes);
}

// The board changes users.dat while a pass reads it.
TEST(UserFile, ChangingUnderThePass) {
  const std::string three =
      users_file_bytes({{.name = "A"}, {.name = "B"}, {.name = "C"}});
  MemoryDisk disk;
  disk.files[kUsersDat] = three;
  // The count reads records 0 to 3; the pass starts again at 0.
  int reads = 0;
  auto after_reads = [&](int count, std::function<void()> change) {
    reads = 0;
    disk.files[kUsersDat] = three;
    disk.before_record_read = [&, count, change](int) {
      if (++reads == count) change();
    };
  };
  UserList eligible;
  Error error;

  // Shrunk to one record after the count: the pass ends there.
  after_reads(6, [&] { disk.files[kUsersDat].resize(585); });
  ASSERT_TRUE(collect_eligible_users(disk, kBoard, &eligible, &error));
  EXPECT_EQ(names(eligible), (std::vector<std::string>{"A"}));

  // Removed in the middle of the pass: it cannot be opened any more.
  eligible.clear();
  after_reads(6, [&] { disk.files.erase(kUsersDat); });
  EXPECT_FALSE(collect_eligible_users(disk, kBoard, &eligible, &error));
  EXPECT_EQ(error.kind, Error::Kind::file);
  EXPECT_EQ(error.message, "Unable to read/open Users.dat!");

  // Missing from the start.
  disk.before_record_read = nullptr;
  disk.files.clear();
  EXPECT_FALSE(collect_eligible_users(disk, kBoard, &eligible, &error));
  EXPECT_EQ(error.message, "Unable to read/open Users.dat!");
}

}  // namespace
}  // namespace quorvane
