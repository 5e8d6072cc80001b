// How a template's text is cut into chunks.
#include "templates/chunks.h"

#include "gtest/gtest.h"

namespace quorvane {
namespace {

struct CutCase {
  std::string text;
  int32_t size;
  std::vector<std::string> chunks;
};

TEST(ChunkCutter, GivesLDivNFullChunksAndALastOne) {
  const CutCase cases[] = {
      {"", 10, {""}},
      {"", 0, {""}},
      {"abc", 10, {"abc"}},
      {"0123456789", 10, {"0123456789", ""}},
      {"0123456789abcdefghij", 10, {"0123456789", "abcdefghij", ""}},
      {"0123456789abc", 10, {"0123456789", "abc"}},
      {"abcde", 1, {"a", "b", "c", "d", "e", ""}},
      {"abc", 0, {"abc"}},
      {"abc", -7, {"abc"}},
      {"abc", 2147483647, {"abc"}},
      // A NUL byte ends its chunk's text; the next chunk starts where it always would.
      {std::string("ab\0defghijKLM", 13), 10, {"ab", "KLM"}},
      {std::string("ab\0cd", 5), 0, {"ab"}},
  };
  for (const CutCase& c : cases) {
    std::vector<std::string> got;
    std::size_t expected_start = 0;
    ChunkCutter chunks(c.text, c.size);
    while (std::optional<ChunkText> chunk = chunks.next()) {
      got.emplace_back(chunk->text);
      EXPECT_EQ(chunk->start, expected_start);
      expected_start += c.size < 1 ? 0 : c.size;
    }
    EXPECT_FALSE(chunks.next()) << "the end stays the end";
    EXPECT_EQ(got, c.chunks) << c.text.size() << " characters at size " << c.size;
  }
}

}  // namespace
}  // namespace quorvane
