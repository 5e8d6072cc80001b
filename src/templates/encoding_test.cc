// Templates saved as UTF-8 are told from CP437 art.
#include "templates/encoding.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "gtest/gtest.h"

namespace quorvane {
namespace {

TEST(SavedAsUtf8, TellsUtf8FromCp437) {
  const struct {
    const char* what;
    std::string text;
    bool utf8;
  } cases[] = {
      {"plain ASCII", "Top uploaders: $UN1\r\n", false},
      {"empty", "", false},
      {"the byte-order mark alone", "\xEF\xBB\xBF", true},
      {"the mark before ASCII", "\xEF\xBB\xBF$UN1\n", true},
      // "█▓▒░" saved as UTF-8, and the same in CP437.
      {"block characters in UTF-8",
       "\xE2\x96\x88\xE2\x96\x93\xE2\x96\x92\xE2\x96\x91 $UN1", true},
      {"block characters in CP437", "\xDB\xB2\xB1\xB0 $UN1", false},
      {"a name in UTF-8", "Caf\xC3\xA9", true},
      {"four bytes", "\xF0\x9F\x98\x80", true},
      {"the highest character, U+10FFFF", "\xF4\x8F\xBF\xBF", true},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", false},
      {"an overlong form of '/'", "\xC0\xAF", false},
      {"an overlong form of 3 bytes", "\xE0\x80\xAF", false},
      {"an overlong form of 4 bytes", "\xF0\x80\x80\xAF", false},
      {"a surrogate", "\xED\xA0\x80", false},
      {"a cut sequence at the end", "ok \xE2\x96", false},
      {"a continuation byte alone", "\x80", false},
      {"valid, then a CP437 byte", "\xC3\xA9\xDB", false},
      // CP437's box corners can pair up as a valid sequence by chance; one that does
      // not is enough.
      {"CP437 box drawing", "\xC9\xCD\xCD\xBB\r\n\xBA  \xBA\r\n\xC8\xCD\xCD\xBC", false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_saved_as_utf8(c.text), c.utf8) << c.what;
}

// Real BBS art from Debian's ansilove package, as quorvane reads it (up to its 0x1A).
TEST(SavedAsUtf8, RealCp437ArtIsNot) {
  const std::filesystem::path examples = "/usr/share/doc/ansilove/examples/";
  if (!std::filesystem::exists(examples)) GTEST_FAIL() << "install Debian's ansilove";
  int read = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(examples)) {
    if (entry.path().extension() != ".ans") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    const std::string art = bytes.str();
    EXPECT_FALSE(is_saved_as_utf8(art.substr(0, art.find('\x1a')))) << entry.path();
    ++read;
  }
  EXPECT_GT(read, 0);
}

}  // namespace
}  // namespace quorvane
