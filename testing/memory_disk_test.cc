// The files held in memory behave as the platform's own: the same text, the same
// failures, for the tests and fuzzers that use them in their place.
#include "testing/memory_disk.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/text_mode.h"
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

// The whole text of a file read piece by piece.
std::optional<std::string> read_in_pieces(Disk& disk, const std::string& name,
                                          int* pieces = nullptr) {
  const std::unique_ptr<TextReader> reader = disk.open_text(name);
  if (!reader) return std::nullopt;
  std::string text, piece;
  for (;;) {
    if (!reader->next(piece)) return std::nullopt;
    if (piece.empty()) return text;
    text += piece;
    if (pieces != nullptr) ++*pieces;
  }
}

TEST_F(BothDisks, ReadTextPieceByPiece) {
  // A CR LF across the real disk's first two reads of 65,536 bytes, lone CRs, one at
  // the end of a read, and everything from the end-of-file byte on left out.
  std::string bytes(65535, 'x');
  bytes += "\r\n" + std::string(65535, 'y') + "\r" + std::string(100, 'z') +
           "\rlast\r\n\x1a sauce\r\n";
  put("big.ans", bytes);
  put("empty.ans", "");
  put("sauce.ans", "\x1a\r\n");
  fs::create_directories(folder_ / "folder.ans");
  memory_.unopenable.insert(name("folder.ans"));
  for (Disk* disk : {static_cast<Disk*>(&real_), static_cast<Disk*>(&memory_)}) {
    for (std::size_t piece : {std::size_t{1} << 16, std::size_t{7}, std::size_t{1}}) {
      memory_.text_piece = piece;
      int pieces = 0;
      EXPECT_EQ(read_in_pieces(*disk, name("big.ans"), &pieces),
                disk->read_text(name("big.ans")));
      EXPECT_GT(pieces, 1);
      EXPECT_EQ(read_in_pieces(*disk, name("empty.ans")), "");
      EXPECT_EQ(read_in_pieces(*disk, name("sauce.ans")), "");
    }
    EXPECT_EQ(read_in_pieces(*disk, name("none.ans")), std::nullopt);
    EXPECT_EQ(read_in_pieces(*disk, name("folder.ans")), std::nullopt);
  }
  EXPECT_EQ(read_in_pieces(real_, name("big.ans"))->size(),
            65535u + 1 + 65535 + 1 + 100 + 6);
  // A read that fails on the way fails the whole.
  memory_.failing_text_reads.insert(name("big.ans"));
  EXPECT_EQ(read_in_pieces(memory_, name("big.ans")), std::nullopt);
}

// Text-mode reading gives the same characters however a file's bytes come in pieces.
TEST(TextModeReading, PiecesGiveTheCharactersOfTheWhole) {
  std::mt19937 random(3);
  const char bytes[] = {'\r', '\n', '\x1a', 'a', '\0'};
  for (int round = 0; round < 5000; ++round) {
    std::string file;
    const int length = static_cast<int>(random() % 16);
    for (int i = 0; i < length; ++i) file += bytes[random() % std::size(bytes)];
    TextModeReading reading;
    std::string text;
    for (std::size_t at = 0; at < file.size();) {
      const std::size_t piece = 1 + random() % 4;
      reading.add(std::string_view(file).substr(at, piece), text);
      at += piece;
    }
    reading.finish(text);
    ASSERT_EQ(text, from_text_mode(file)) << testing::PrintToString(file);
  }
}

}  // namespace
}  // namespace quorvane
