// Text-mode reading and writing give the Windows runtime's results on every platform.
#include "platform/platform.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "gtest/gtest.h"

namespace quorvane {
namespace {

// Tests may run at the same time in one folder: each has a file of its own.
std::string scratch_name() {
  // The test name leaves out its suite, so two tests of equal name in different suites would share
  // a file. Outside a running test there is no current test info to ask.
  return std::string("platform_test_") +
         testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt";
}

// Binary mode keeps the bytes as given on every platform, and truncation lets one case replace the
// file of the case before. The stream closes on return, before the file is read.
void write_bytes(const std::string& bytes) {
  std::ofstream out(scratch_name(), std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string read_bytes() {
  std::ifstream in(scratch_name(), std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

std::string read_text() {
  TextReader reader(scratch_name());
  EXPECT_TRUE(reader.is_open());
  std::string text;
  // The result stays an int until it is compared, so that a byte 0xff is not taken for EOF.
  for (int c; (c = reader.get()) != EOF;) text.push_back(static_cast<char>(c));
  EXPECT_FALSE(reader.failed());
  EXPECT_EQ(reader.get(), EOF) << "the end stays the end";
  return text;
}

// The same pair serves both ways: the reader test goes from file to text, the writer test from
// text to file.
struct TextCase {
  std::string file;
  std::string text;
};

TEST(TextReader, DeliversTextModeCharacters) {
  // Only a CR directly before an LF is dropped: "a\r\r\nb" gives "a\r\nb". Byte 0x1a ends the
  // text. Its literal is split because the hex escape would otherwise take in the "af" of "after";
  // explicit lengths keep the NUL bytes.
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
      {std::string("nul\0in\r\n", 8), std::string("nul\0in\n", 7)},
      {"\xdb\xb2\xb1\xb0\x1b[0m", "\xdb\xb2\xb1\xb0\x1b[0m"},
  };
  for (const TextCase& c : cases) {
    write_bytes(c.file);
    EXPECT_EQ(read_text(), c.text) << "file bytes: " << c.file;
  }
  std::remove(scratch_name().c_str());
}

// A CR already in the text stays, so "a\r\n" becomes "a\r\r\n".
TEST(TextWriter, WritesEveryLineEndAsCrLf) {
  const TextCase cases[] = {
      {"", ""},
      {"a\r\nb", "a\nb"},
      {"a\r\n\r\n", "a\n\n"},
      {"lone\rCR", "lone\rCR"},
      {"a\r\r\n", "a\r\n"},
      {"no line end", "no line end"},
  };
  for (const TextCase& c : cases) {
    TextWriter writer(scratch_name());
    ASSERT_TRUE(writer.is_open());
    EXPECT_TRUE(writer.write(c.text));
    // Closed before the bytes are read back, so that nothing is still waiting in a buffer.
    EXPECT_TRUE(writer.close());
    EXPECT_EQ(read_bytes(), c.file) << "text: " << c.text;
  }
  std::remove(scratch_name().c_str());
}

TEST(TextWriter, WritesInPieces) {
  TextWriter writer(scratch_name());
  // An empty write after a flush must succeed and add nothing.
  EXPECT_TRUE(writer.write("one\n") && writer.flush() && writer.write("") &&
              writer.write("two\nthree"));
  EXPECT_TRUE(writer.close());
  EXPECT_EQ(read_bytes(), "one\r\ntwo\r\nthree");
  std::remove(scratch_name().c_str());
}

TEST(TextReader, TellsAMissingFileFromOneThatCannotBeOpened) {
  TextReader missing("platform_test_no_such_file.txt");
  EXPECT_FALSE(missing.is_open());
  EXPECT_TRUE(missing.missing());
  EXPECT_EQ(missing.get(), EOF);
}

TEST(TextWriter, ReportsAFileThatCannotBeCreated) {
  // The folder does not exist, so the file cannot be made.
  TextWriter writer("platform_test_no_such_folder/file.txt");
  EXPECT_FALSE(writer.is_open());
  EXPECT_FALSE(writer.write("x"));
  EXPECT_FALSE(writer.close());
}

TEST(CurrentFolder, NamesTheFolderWithTheSeparator) {
  std::optional<std::string> folder = current_folder();
  // Ends the test here when there is no folder, since the next line dereferences it.
  ASSERT_TRUE(folder.has_value());
  EXPECT_EQ(in_current_folder("config.cfg"), *folder + separator() + "config.cfg");
}

}  // namespace
}  // namespace quorvane
