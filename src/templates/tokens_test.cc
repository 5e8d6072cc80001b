// The token tables of the two templates, and the numbers that replace their tokens.
#include "templates/tokens.h"

#include "gtest/gtest.h"
#include "templates/report_descriptor.h"

namespace quorvane {
namespace {

// No separator is needed, as each token is exactly four characters wide.
std::string texts(std::span<const Token> tokens) {
  std::string all;
  for (const Token& token : tokens) all += token.view();
  return all;
}

TEST(TokenTables, HoldTheTokensInTheirOrder) {
  // The order runs by ranking, then place, then counter, so a change to the rows of
  // kCounterLetters shows up here.
  EXPECT_EQ(texts(kUploadsDownloads.tokens),
            "$UN1$UF1$UK1$UN2$UF2$UK2$UN3$UF3$UK3$UN4$UF4$UK4$UN5$UF5$UK5"
            "$DN1$DF1$DK1$DN2$DF2$DK2$DN3$DF3$DK3$DN4$DF4$DK4$DN5$DF5$DK5");
  EXPECT_EQ(texts(kCallsPosts.tokens),
            "$CN1$CA1$CN2$CA2$CN3$CA3$CN4$CA4$CN5$CA5"
            "$PN1$PO1$PN2$PO2$PN3$PO3$PN4$PO4$PN5$PO5");
}

TEST(NumberText, WritesPositiveNumbersOnly) {
  EXPECT_EQ(count_text(1, {}), "1");
  EXPECT_EQ(count_text(2147483647, {}), "2147483647");
  EXPECT_EQ(count_text(0, {}), "");
  EXPECT_EQ(count_text(-1, {}), "");
  // The smallest 32-bit int, written as a subtraction because 2147483648 itself does not fit an
  // int.
  EXPECT_EQ(count_text(-2147483647 - 1, {}), "");
}

}  // namespace
}  // namespace quorvane
