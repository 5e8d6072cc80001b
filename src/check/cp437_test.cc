// Code page 437 in UTF-8, held against a few characters that ANSI art is made of.
#include "check/cp437.h"

#include <fstream>
#include <set>
#include <sstream>

#include "gtest/gtest.h"

namespace quorvane {
namespace {

TEST(Cp437ToUtf8, GivesTheArtsCharacters) {
  const struct {
    std::string bytes;
    std::string text;
  } cases[] = {
      {"\xdb", "\u2588"},                      // full block
      {"\xb0\xb1\xb2", "\u2591\u2592\u2593"},  // the three shades
      {"\xdc\xdf\xdd\xde", "\u2584\u2580\u258c\u2590"},
      {"\xc9\xcd\xbb\xba\xc8\xbc", "\u2554\u2550\u2557\u2551\u255a\u255d"},
      {"\x80\x81\x9b\x9e\x9f", "\u00c7\u00fc\u00a2\u20a7\u0192"},
      {"\xe0\xe1\xe3\xfe\xff", "\u03b1\u00df\u03c0\u25a0\u00a0"},
      // Below 0x80 nothing changes: the codes still act as codes.
      {"\x1b[1;33mTop\r\n\t\x07", "\x1b[1;33mTop\r\n\t\x07"},
      {std::string("a\0b", 3), std::string("a\0b", 3)},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(cp437_to_utf8(c.bytes), c.text) << c.bytes;
}

TEST(Cp437ToUtf8, GivesEveryUpperByteACharacterOfItsOwn) {
  std::set<std::string> characters;
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    const std::string text = cp437_to_utf8(std::string(1, static_cast<char>(byte)));
    // Two or three bytes of UTF-8: a lead byte and continuation bytes.
    ASSERT_GE(text.size(), 2u) << byte;
    ASSERT_LE(text.size(), 3u) << byte;
    EXPECT_EQ(static_cast<unsigned char>(text[0]) >> 6, 3u) << byte;
    for (std::size_t i = 1; i < text.size(); ++i)
      EXPECT_EQ(static_cast<unsigned char>(text[i]) >> 6, 2u) << byte;
    characters.insert(text);
  }
  EXPECT_EQ(characters.size(), 128u);
}

// The whole upper half against a reference made once from iconv's CP437 table:
//   printf bytes 0x80 to 0xFF | iconv -f CP437 -t UTF-8 > cp437_upper_half.txt
TEST(Cp437ToUtf8, MatchesTheReferenceTable) {
  std::ifstream in(QUORVANE_SOURCE_DIR "/src/check/fixtures/cp437_upper_half.txt",
                   std::ios::binary);
  ASSERT_TRUE(in) << "the reference table is missing";
  std::stringstream reference;
  reference << in.rdbuf();
  std::string upper_half;
  for (int byte = 0x80; byte <= 0xFF; ++byte) upper_half += static_cast<char>(byte);
  EXPECT_EQ(cp437_to_utf8(upper_half), reference.str());
}

}  // namespace
}  // namespace quorvane
