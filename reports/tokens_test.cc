// Expanding one chunk of a template with the leaders of a report's two rankings.
#include "reports/tokens.h"

#include "gtest/gtest.h"
#include "users/user_file_writer.h"

namespace quorvane {
namespace {

// Checks how tokens such as $UN1 turn into names and numbers from two ranked user lists. The
// fixture holds a pair of lists for each report and expand picks the pair, so a case needs only a
// report number, a chunk and the expected text. Together the cases fix the replacement rule:
// tokens take their turn in table order, each replaces only its first occurrence, and inserted
// text is open to later tokens.
std::string texts(const std::vector<Token>& tokens) {
  std::string all;
  for (const Token& token : tokens) all += token.text;
  return all;
}

// Comparing the joined texts catches a token that is missing, added or moved. The order matters
// because it decides which tokens still search inserted text.
TEST(TokenTables, HoldTheTokensInTheirOrder) {
  EXPECT_EQ(texts(topud_tokens()),
            "$UN1$UF1$UK1$UN2$UF2$UK2$UN3$UF3$UK3$UN4$UF4$UK4$UN5$UF5$UK5"
            "$DN1$DF1$DK1$DN2$DF2$DK2$DN3$DF3$DK3$DN4$DF4$DK4$DN5$DF5$DK5");
  EXPECT_EQ(texts(toppc_tokens()),
            "$CN1$CA1$CN2$CA2$CN3$CA3$CN4$CA4$CN5$CA5"
            "$PN1$PO1$PN2$PO2$PN3$PO3$PN4$PO4$PN5$PO5");
}

struct ExpandCase {
  int report;
  std::string chunk;
  std::string expanded;
};

class ExpandChunk : public testing::Test {
 protected:
  // Report 1: three uploaders, six downloaders. Report 2: five callers, one poster.
  const UserList uploads_ = converted_users({
      {.name = "Alice", .uploads = 12, .upload_k = 3400},
      {.name = "$UF1 $UF2 Bob", .uploads = 2147483647, .upload_k = 0},
      {.name = "Carol $UN1", .uploads = 0, .upload_k = -5},
  });
  // Six entries for five places: Ivy comes after the last token, $DN5, so she is never shown.
  const UserList downloads_ = converted_users({
      {.name = "Dan", .downloads = 32767, .download_k = 1},
      {.name = "Eve", .downloads = 2, .download_k = 20},
      {.name = "Fay", .downloads = 1, .download_k = 300},
      {.name = "Gus", .downloads = 0},
      {.name = "Hal", .downloads = -1, .download_k = 5},
      {.name = "Ivy", .downloads = 99, .download_k = 99},
  });
  const UserList calls_ = converted_users({
      {.name = "Cal1", .calls = 50},
      {.name = "Cal2", .calls = 40},
      {.name = "Cal3", .calls = 30},
      {.name = "Cal4", .calls = 20},
      {.name = "Cal5", .calls = 10},
  });
  const UserList posts_ = converted_users({{.name = "Poster", .posts = 7}});

  std::string expand(int report, const std::string& chunk) const {
    return report == 1 ? expand_chunk(chunk, 1, uploads_, downloads_)
                       : expand_chunk(chunk, 2, calls_, posts_);
  }
};

// For "$UN2 $UF2", $UN2 first gives "$UF1 $UF2 Bob $UF2". $UF1 has had its turn by then and stays,
// while $UF2 takes the first match, inside the name, and leaves the template's own.
TEST_F(ExpandChunk, ReplacesTheTokensOfItsReport) {
  const ExpandCase cases[] = {
      {1, "", ""},
      {1, "no dollar sign here\n", "no dollar sign here\n"},
      {1, "costs $5, or $UN", "costs $5, or $UN"},
      {1, "$un1 $Un1 $uN1", "$un1 $Un1 $uN1"},
      {1, "$UN0 $UN6 $UF9", "$UN0 $UN6 $UF9"},
      {1, "$CN1 $PO1", "$CN1 $PO1"},
      {2, "$UN1 $DK5", "$UN1 $DK5"},
      {1, "[$UN1|$UF1|$UK1]", "[Alice|12|3400]"},
      {1, "$UN1 $UN1", "Alice $UN1"},
      {1, "\x1b[1;33m$DN1\x1b[0m $DF1 $DK1", "\x1b[1;33mDan\x1b[0m 32767 1"},
      {1, "$DN4:$DF4:$DK4", "Gus::"},
      // The 16-bit counter with its top bit set reads as negative and shows nothing.
      {1, "$DN5:$DF5:$DK5", "Hal::5"},
      // Fewer than five entries: the missing places show nothing.
      {1, "<$UN4$UF4$UK4><$UN5>", "<><>"},
      {1, "$UN3:$UF3:$UK3", "Carol $UN1::"},
      // Replacements bring in text that the later tokens search.
      {1, "$UN2 $UF2", "$UF1 2147483647 Bob $UF2"},
      {1, "$UF2 $UK2", "2147483647 "},
      {2, "$CN1 $CA1 $CN5 $CA5", "Cal1 50 Cal5 10"},
      {2, "$PN1 $PO1 $PN2 $PO2.", "Poster 7  ."},
  };
  for (const ExpandCase& c : cases) {
    // A mismatch does not end the loop, and the streamed chunk tells which case failed.
    EXPECT_EQ(expand(c.report, c.chunk), c.expanded) << c.chunk;
  }
}

TEST_F(ExpandChunk, EmptyRankingsRemoveEveryToken) {
  const UserList none;
  EXPECT_EQ(expand_chunk("a$UN1b$UF1c$DK5d", 1, none, none), "abcd");
  EXPECT_EQ(expand_chunk("$CN1$CA1$PN1$PO1", 2, none, none), "");
}

// The suite has a name of its own because GoogleTest does not let TEST and TEST_F share one.
TEST(ExpandChunkName, TextBroughtInIsSearchedByTheLaterTokens) {
  const UserList uploads = converted_users({{.name = "X$UF1", .uploads = 12}});
  const UserList none;
  // "$UF1" inside the inserted name is found before the template's own "$UF1".
  EXPECT_EQ(expand_chunk("$UN1 $UF1", 1, uploads, none), "X12 $UF1");
}

TEST(NumberText, WritesPositiveNumbersOnly) {
  EXPECT_EQ(number_text(1), "1");
  EXPECT_EQ(number_text(2147483647), "2147483647");
  EXPECT_EQ(number_text(0), "");
  EXPECT_EQ(number_text(-1), "");
  // Written as a subtraction because 2147483648 does not fit in a 32-bit int, even with a minus
  // sign before it.
  EXPECT_EQ(number_text(-2147483647 - 1), "");
}

}  // namespace
}  // namespace quorvane
