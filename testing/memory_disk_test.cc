// The files held in memory behave as the platform's own: the same text, the same
// failures, for the tests and fuzzers that use them in their place.
#include "testing/memory_disk.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "gtest/gtest.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;

// The same steps on a real disk, in a folder of the test's own, and in memory.
class BothDisks : public testing::Test {
 protected:
  void SetUp() override {
    // Tests may run at the same time: each has a folder of its own.
    folder_ = std::string("memory_disk_test_") +
              testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string name(const std::string& file) const { return (folder_ / file).string(); }
  void put(const std::string& file, const std::string& bytes) {
    std::ofstream(name(file), std::ios::binary) << bytes;
    memory_.files[name(file)] = bytes;
  }
  std::string real_bytes(const std::string& file) const {
    std::ifstream in(name(file), std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }

  fs::path folder_;
  RealDisk real_;
  MemoryDisk memory_;
};

TEST_F(BothDisks, ReadAndWriteTheSameText) {
  put("a.ans", "one\r\ntwo\rthree\r\n\x1a sauce");
  EXPECT_EQ(real_.probe_text(name("a.ans")), Probe::opened);
  EXPECT_EQ(memory_.probe_text(name("a.ans")), Probe::opened);
  EXPECT_EQ(real_.probe_text(name("none")), Probe::missing);
  EXPECT_EQ(memory_.probe_text(name("none")), Probe::missing);
  EXPECT_EQ(real_.read_text(name("a.ans")), memory_.read_text(name("a.ans")));
  EXPECT_EQ(real_.read_text(name("none")), memory_.read_text(name("none")));

  for (Disk* disk : {static_cast<Disk*>(&real_), static_cast<Disk*>(&memory_)}) {
    EXPECT_EQ(disk->create_text(name("a.ans"), "taken"), Created::taken)
        << "a name that is taken";
    EXPECT_EQ(disk->create_text(name("new.cfg"), "x\ny\n"), Created::made);
    EXPECT_TRUE(disk->replace_text(name("a.ans"), "short\n", {}));
  }
  EXPECT_EQ(memory_.files[name("new.cfg")], real_bytes("new.cfg"));
  EXPECT_EQ(memory_.files[name("a.ans")], real_bytes("a.ans"));
  EXPECT_EQ(real_bytes("a.ans"), "short\r\n");
}

TEST_F(BothDisks, ReadBlocksAlike) {
  put("users.dat", std::string(10, 'a') + std::string(10, 'b') + "tail");
  fs::create_directories(folder_ / "folder.dat");
  memory_.unopenable.insert(name("folder.dat"));
  for (Disk* disk : {static_cast<Disk*>(&real_), static_cast<Disk*>(&memory_)}) {
    std::array<uint8_t, 10> block{};
    EXPECT_EQ(disk->read_block(name("users.dat"), 10, block), 10u);
    EXPECT_EQ(block[9], 'b');
    EXPECT_EQ(disk->read_block(name("users.dat"), 20, block), 4u);
    EXPECT_EQ(block[3], 'l');
    EXPECT_EQ(disk->read_block(name("users.dat"), 1000, block), 0u);
    EXPECT_EQ(disk->read_block(name("none.dat"), 0, block), std::nullopt);
    EXPECT_EQ(disk->read_block(name("folder.dat"), 0, block), std::nullopt);
    EXPECT_TRUE(disk->open_for_update(name("users.dat")));
    EXPECT_FALSE(disk->open_for_update(name("none.dat")));
    EXPECT_FALSE(disk->open_for_update(name("folder.dat")));
  }
}

}  // namespace
}  // namespace quorvane
