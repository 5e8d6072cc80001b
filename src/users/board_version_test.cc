// The Mystic version of a board's mystic.dat, and the boards whose users.dat Quorvane
// cannot read.
#include "users/board_version.h"

#include <functional>

#include "gtest/gtest.h"
#include "testing/memory_disk.h"
#include "users/messages.h"

namespace quorvane {
namespace {

const Settings kBoard{"board/", 66, 70, {}};

TEST(BoardVersion, IsReadFromTheStartOfMysticDat) {
  const std::string after(40, '\xa5');  // the rest of the board's settings
  const struct {
    std::string bytes;
    std::optional<std::string> version;
  } cases[] = {
      {"\x07"
       "1.07.03" +
           after,
       "1.07.03"},
      {"\x04"
       "1.09" +
           after,
       "1.09"},
      {"\x08"
       "1.10 A38" +
           after,
       "1.10 A38"},
      {"\x03"
       "2.0" +
           after,
       "2.0"},
      {"\x01"
       "7",
       "7"},
      {"\x03"
       "1.1",
       "1.1"},
      // An empty text, a length beyond the field, a file shorter than its length.
      {std::string("\x00"
                   "1.10",
                   5) +
           after,
       std::nullopt},
      {"\xc8"
       "1.10" +
           after,
       std::nullopt},
      {"\x09"
       "1.10 A38x" +
           after,
       std::nullopt},
      {"\x04"
       "1.1",
       std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    MemoryDisk disk;
    disk.files[board_data_file_name(kBoard)] = c.bytes;
    EXPECT_EQ(board_version(disk, kBoard), c.version) << c.bytes.substr(0, 12);
  }
  MemoryDisk none;
  EXPECT_EQ(board_version(none, kBoard), std::nullopt);
  // A mystic.dat that cannot be opened, or is no regular file, counts as none.
  MemoryDisk unopenable;
  unopenable.files[board_data_file_name(kBoard)] =
      "\x04"
      "1.10";
  unopenable.unopenable.insert(board_data_file_name(kBoard));
  EXPECT_EQ(board_version(unopenable, kBoard), std::nullopt);
}

// A mystic.dat that is a file but cannot be read is told apart from none: the run
// warns that it does not check the board's version.
TEST(BoardVersion, AFileThatCannotBeReadIsToldApart) {
  const std::string name = board_data_file_name(kBoard);
  const std::string newer =
      "\x04"
      "1.10";
  struct {
    const char* what;
    std::function<void(MemoryDisk&)> arrange;
    bool unreadable;
  } cases[] = {
      {"none", [](MemoryDisk&) {}, false},
      {"a folder", [&](MemoryDisk& disk) { disk.folders.insert(name); }, false},
      {"no file, as a pipe", [&](MemoryDisk& disk) { disk.unopenable.insert(name); },
       false},
      {"no read access",
       [&](MemoryDisk& disk) {
         disk.files[name] = newer;
         disk.unopenable.insert(name);
       },
       true},
      {"a read error",
       [&](MemoryDisk& disk) {
         disk.files[name] = newer;
         disk.block_read_fails = [](const std::string&, uint64_t) { return true; };
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryDisk disk;
    c.arrange(disk);
    bool unreadable = !c.unreadable;
    EXPECT_EQ(board_version(disk, kBoard, &unreadable), std::nullopt);
    EXPECT_EQ(unreadable, c.unreadable);
    const Result<BoardVersionCheck> checked = check_board_version(disk, kBoard);
    ASSERT_TRUE(checked.ok());
    EXPECT_EQ(checked->unreadable, c.unreadable);
  }
}

TEST(BoardVersion, From1Point10OnTheUserLayoutIsAnother) {
  const struct {
    std::string version;
    bool newer;
  } cases[] = {
      {"1.10 A38", true}, {"1.10", true},   {"1.12", true},   {"2.0", true},
      {"10.1", true},     {"1.9", false},   {"1.09", false},  {"1.1", false},
      {"1.07.03", false}, {"1.07", false},  {"0.99", false},  {"1.", false},
      {".10", false},     {"v1.10", false}, {"1 .10", false}, {"", false},
      {"1.100", true},    {"1.010", true},  {"01.10", true},  {"1.0x", false},
      {".0", false},      {".1", false},    {".", false},     {"2", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(has_newer_user_layout(c.version), c.newer) << c.version;
}

TEST(BoardVersion, ANewerBoardStopsTheRunWithItsVersion) {
  MemoryDisk disk;
  disk.files[board_data_file_name(kBoard)] =
      "\x08"
      "1.10 A38 and more";
  const Result<BoardVersionCheck> refused = check_board_version(disk, kBoard);
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error().cause(), Cause::board_too_new);
  EXPECT_EQ(refused.error().message(), board_too_new("1.10 A38").message());
  // Control bytes in the version never reach the console.
  disk.files[board_data_file_name(kBoard)] =
      "\x08"
      "2.0\x1b[2J\x7f";
  EXPECT_EQ(check_board_version(disk, kBoard).error().message().substr(0, 16),
            "Mystic 2.0?[2J? ");
  disk.files[board_data_file_name(kBoard)] =
      "\x07"
      "1.07.03";
  EXPECT_TRUE(check_board_version(disk, kBoard).ok());
  disk.files.clear();
  EXPECT_TRUE(check_board_version(disk, kBoard).ok());
}

}  // namespace
}  // namespace quorvane
