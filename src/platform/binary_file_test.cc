// Binary blocks are read where the file holds them, at any offset, and a short read
// comes only at the file's end.
#include "platform/binary_file.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "gtest/gtest.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;

class BinaryFileTest : public testing::Test {
 protected:
  void TearDown() override {
    std::error_code error;
    fs::remove(name_, error);
  }
  const std::string name_ =
      std::string("binary_file_test_") +
      testing::UnitTest::GetInstance()->current_test_info()->name() + ".dat";
};

TEST_F(BinaryFileTest, ReadsWhatTheFileHoldsAndLessOnlyAtItsEnd) {
  {
    std::ofstream out(name_, std::ios::binary);
    out << std::string(1000, 'a') << "tail";
  }
  std::array<uint8_t, 585> block{};
  EXPECT_EQ(read_block(name_, 0, block), 585u);
  EXPECT_EQ(block[584], 'a');
  EXPECT_EQ(read_block(name_, 585, block), 419u);
  EXPECT_EQ(block[418], 'l');
  EXPECT_EQ(read_block(name_, 1004, block), 0u);
  EXPECT_EQ(read_block(name_, uint64_t{1} << 40, block), 0u);
  EXPECT_EQ(read_block(name_ + ".none", 0, block), std::nullopt);
}

// A board of millions of users has records beyond 2 GB: they are read, not passed over
// as if the file ended there.
TEST_F(BinaryFileTest, ReadsBeyondTwoGigabytes) {
  const uint64_t beyond = (uint64_t{3} << 30) + 585 * 7;
  const std::string record(585, 'r');
#ifdef _WIN32
  HANDLE file = CreateFileA(name_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(beyond);
  at.OffsetHigh = static_cast<DWORD>(beyond >> 32);
  DWORD put = 0;
  ASSERT_TRUE(WriteFile(file, record.data(), 585, &put, &at));
  CloseHandle(file);
#else
  const int fd = open(name_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(pwrite(fd, record.data(), 585, static_cast<off_t>(beyond)), 585);
  close(fd);
#endif
  std::array<uint8_t, 585> block{};
  ASSERT_EQ(read_block(name_, beyond, block), 585u);
  EXPECT_EQ(std::string(block.begin(), block.end()), record);
  EXPECT_EQ(read_block(name_, beyond + 585, block), 0u);
  ASSERT_EQ(read_block(name_, beyond - 585, block), 585u);
  EXPECT_EQ(block[0], 0);
}

#ifndef _WIN32
// The descriptors the process holds.
std::size_t open_descriptors() {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd"))
    ++count;
  return count;
}

// A folder or a FIFO where a file is looked for is opened, found to be no file and
// closed again: a board that names one thousands of times runs out of nothing.
TEST_F(BinaryFileTest, NoDescriptorIsKeptForAFolderOrAFifo) {
  if (!fs::exists("/proc/self/fd")) GTEST_SKIP() << "needs /proc";
  fs::create_directory(name_);
  const std::string fifo = name_ + ".fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::size_t before = open_descriptors();
  std::array<uint8_t, 585> block{};
  for (int i = 0; i < 100; ++i)
    for (const std::string& name : {name_, fifo}) {
      EXPECT_FALSE(read_block(name, 0, block));
      EXPECT_FALSE(read_file_bytes(name));
      EXPECT_FALSE(open_for_update(name));
    }
  EXPECT_EQ(open_descriptors(), before);
  fs::remove(fifo);
}
#endif

}  // namespace
}  // namespace quorvane
