// Text-mode files give the Windows runtime's results on every platform, and a file is
// made new or replaced whole.
#include "platform/text_file.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "gtest/gtest.h"
#include "platform/platform.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;

// Tests may run at the same time in one folder: each has a file of its own.
std::string scratch_name() {
  // The name is relative, so the file lands in the folder the tests run in. It is built from the
  // test's name without the suite's, so two suites with a test of the same name would share a
  // file.
  return std::string("text_file_test_") +
         testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt";
}

class TextFileTest : public testing::Test {
 protected:
  // Runs even after a failed ASSERT. The error_code overloads keep a file that is already gone
  // from throwing. Of the names for new files, only the one at index 0 is cleared, not those
  // ending in 1 to 9.
  void TearDown() override {
    std::error_code error;
    fs::remove(name_, error);
    fs::remove(name_ + std::string(kNewFileSuffix), error);
  }
  // Binary mode keeps the Windows runtime from turning LF into CR LF here. The stream closes on
  // return, so the bytes are in the file before the test reads it.
  void write_bytes(const std::string& bytes) {
    std::ofstream out(name_, std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  // A missing file gives the same empty string as an empty one.
  std::string read_bytes() {
    std::ifstream in(name_, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }
  const std::string name_ = scratch_name();
};

// One pair serves either direction, but not every reading pair can be turned round: "a\nb\n" on
// disk reads as itself, yet that text is written with CR LF.
struct TextCase {
  std::string file;
  std::string text;
};

TEST_F(TextFileTest, ReadingDeliversTextModeCharacters) {
  // The literal after 0x1A is split because a hex escape would take in the "a" of "after". The NUL
  // case gives its lengths, 8 and 7, since a plain literal would end at the NUL.
  const TextCase cases[] = {
      {"", ""},
      {"a\r\nb\r\n", "a\nb\n"},
      {"a\nb\n", "a\nb\n"},
      {"last line", "last line"},
      {"a\rb", "a\rb"},
      {"ends with CR\r", "ends with CR\r"},
      {"a\r\r\nb", "a\r\nb"},
      {"\n\r\n\n", "\n\n\n"},
      {"before\x1a"
       "after\r\n",
       "before"},
      {"\x1a", ""},
      {"CR before the end\r\x1a\n", "CR before the end\r"},
      {std::string("nul\0in\r\n", 8), std::string("nul\0in\n", 7)},
      {"\xdb\xb2\xb1\xb0\x1b[0m", "\xdb\xb2\xb1\xb0\x1b[0m"},
      {std::string(70000, 'x') + "\r\n", std::string(70000, 'x') + "\n"},
  };
  for (const TextCase& c : cases) {
    write_bytes(c.file);
    EXPECT_EQ(read_text_file(name_), c.text) << "file bytes: " << c.file;
    // The conversion the in-memory files use gives what this platform's reading gives.
    EXPECT_EQ(from_text_mode(c.file), c.text) << "file bytes: " << c.file;
  }
}

TEST_F(TextFileTest, WritingTurnsEveryLineEndIntoCrLf) {
  const TextCase cases[] = {
      {"", ""},
      {"a\r\nb", "a\nb"},
      {"a\r\n\r\n", "a\n\n"},
      {"lone\rCR", "lone\rCR"},
      {"a\r\r\n", "a\r\n"},
      {"no line end", "no line end"},
  };
  for (const TextCase& c : cases) {
    // Creating needs a free name, and the round before left its file there.
    fs::remove(name_);
    ASSERT_TRUE(create_text_file(name_, c.text));
    EXPECT_EQ(read_bytes(), c.file) << "text: " << c.text;
    ASSERT_TRUE(replace_text_file(name_, c.text + "\n"));
    EXPECT_EQ(read_bytes(), c.file + "\r\n") << "text: " << c.text;
    EXPECT_EQ(to_text_mode(c.text), c.file);
  }
}

TEST_F(TextFileTest, ProbingTellsAMissingFileFromOneThatCannotBeOpened) {
  EXPECT_EQ(probe_text_file("text_file_test_no_such_file.txt"), Probe::missing);
  write_bytes("x");
  EXPECT_EQ(probe_text_file(name_), Probe::opened);
  // This tests for the absent value: an empty file would give an empty string, which counts as
  // true.
  EXPECT_FALSE(read_text_file("text_file_test_no_such_file.txt"));
}

TEST_F(TextFileTest, CreatingNeverOpensWhatIsThere) {
  write_bytes("the sysop's own");
  EXPECT_FALSE(create_text_file(name_, "default\n"));
  EXPECT_EQ(read_bytes(), "the sysop's own");
  EXPECT_FALSE(create_text_file("text_file_test_no_such_folder/file.txt", "x"));
}

TEST_F(TextFileTest, ReplacingLeavesOnlyTheNewFile) {
  // Far longer than the 7 bytes that replace it, so any old tail left behind would show.
  write_bytes(std::string(5000, 'o'));
  // A leftover of a run that was killed is removed first.
  std::ofstream(name_ + std::string(kNewFileSuffix)) << "cut off";
  ASSERT_TRUE(replace_text_file(name_, "short\n"));
  EXPECT_EQ(read_bytes(), "short\r\n");
  EXPECT_FALSE(fs::exists(name_ + std::string(kNewFileSuffix)));
  // Nothing to replace yet: the file is made.
  fs::remove(name_);
  ASSERT_TRUE(replace_text_file(name_, "new\n"));
  EXPECT_EQ(read_bytes(), "new\r\n");
  EXPECT_FALSE(replace_text_file("text_file_test_no_such_folder/file.txt", "x"));
}

TEST(CurrentFolder, NamesTheFolderWithTheSeparator) {
  std::optional<std::string> folder = current_folder();
  // Must stop the test here, since the next line dereferences the optional.
  ASSERT_TRUE(folder.has_value());
  EXPECT_EQ(in_current_folder("config.cfg"), *folder + separator() + "config.cfg");
}

}  // namespace
}  // namespace quorvane
