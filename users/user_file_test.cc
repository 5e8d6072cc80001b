// Counting and reading users.dat, and which users a report may rank.
#include "users/user_file.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "gtest/gtest.h"
#include "platform/platform.h"
#include "users/user_file_writer.h"

namespace quorvane {
namespace {

class UserFileTest : public testing::Test {
 protected:
  void TearDown() override { std::remove(file_.c_str()); }

  void write(const std::string& bytes) {
    std::ofstream out(file_, std::ios::binary | std::ios::trunc);
    out << bytes;
  }

  const std::string file_ =
      std::string("user_file_test_") +
      testing::UnitTest::GetInstance()->current_test_info()->name() + ".dat";
};

TEST_F(UserFileTest, CountsWholeRecordsOnly) {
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
    write(c.bytes);
    EXPECT_EQ(count_user_records(file_), c.count) << c.bytes.size() << " bytes";
  }
}

TEST_F(UserFileTest, ReadsARecordByItsNumber) {
  write(users_file_bytes({{.name = "Alice", .calls = 1}, {.name = "Bob", .calls = 2}}) +
        "tail");
  UserRecord record;
  ASSERT_EQ(read_user_record(file_, record, 1), 1);
  EXPECT_EQ(record.bytes, make_user_record({.name = "Bob", .calls = 2}).bytes);
  // Behind the last whole record, and in the tail, nothing is read.
  EXPECT_EQ(read_user_record(file_, record, 2), 0);
  EXPECT_EQ(read_user_record(file_, record, 3), 0);
  EXPECT_EQ(record.bytes, make_user_record({.name = "Bob", .calls = 2}).bytes);
}

TEST_F(UserFileTest, KeepsUsersBelowLevel200InFileOrder) {
  std::vector<UserFields> users = {
      {.name = "Keep199", .level = 199},   {.name = "Drop200", .level = 200},
      {.name = "KeepMinus1", .level = -1}, {.name = "Drop32767", .level = 32767},
      {.name = "Twin", .level = 0},        {.name = "Twin", .level = 10},
  };
  const std::string board = std::string("user_file_test_board") + separator();
  std::filesystem::create_directories(board + "data");
  {
    std::ofstream out(board + "data" + separator() + "users.dat", std::ios::binary);
    out << users_file_bytes(users);
  }
  UserList eligible;
  collect_eligible_users(Settings{board, 0, 0}, eligible);
  std::filesystem::remove_all("user_file_test_board");
  std::vector<std::string> names;
  for (const UserRecord& entry : eligible) names.emplace_back(user_name(entry));
  EXPECT_EQ(names, (std::vector<std::string>{"Keep199", "KeepMinus1", "Twin", "Twin"}));
  // The copies keep every byte the program does not read.
  UserRecord expected = make_user_record(users[2]);
  convert_name(expected);
  EXPECT_EQ(eligible[1].bytes, expected.bytes);
  free_user_list(eligible);
  EXPECT_TRUE(eligible.empty());
}

}  // namespace
}  // namespace quorvane
