// The tokens of the full set that a stock template keeps as text without fixed fields.
#include "check/full_set_check.h"

#include "gtest/gtest.h"

namespace quorvane {
namespace {

// "$UFT@2:5": each token kept as text, at its line and column.
std::string kept_words(const std::vector<TextToken>& kept) {
  std::string out;
  for (const TextToken& token : kept) {
    // The blank goes in front of each token but the first, so a list with no tokens gives an empty
    // string, as the cases with nothing kept expect.
    if (!out.empty()) out += " ";
    out += token.text + "@" + std::to_string(token.place.line) + ":" +
           std::to_string(token.place.column);
  }
  return out;
}

// One row: `text` is searched with the live set that `report` and `fixed` select, and `kept` is
// the expected result as kept_words writes it. `report` is a reference, so the descriptor must
// outlive the row.
struct KeptCase {
  const char* what;
  const ReportDescriptor& report;
  std::string text;
  bool fixed;
  std::string kept;
};

// Columns count from 1 and tab stops stand eight apart: in the tab case's third line "x" is in
// column 8, so the tab starts at 9 and puts "$DAT" at 17. In "$$DAT$UN1$UFT" the search goes on
// one character after the first dollar, which starts no token, and so finds "$DAT" at 2.
TEST(FullSetCheck, NamesEachTokenAStockTemplateKeepsAsText) {
  const KeptCase cases[] = {
      {"the report's own places 1 to 5 are live", kUploadsDownloads, "$UN1 $UF5 $DK3",
       false, ""},
      {"places 6 to 10", kUploadsDownloads, "$UN6 $UF9 $DK0", false,
       "$UN6@1:1 $UF9@1:6 $DK0@1:11"},
      {"every counter's total, the users and the date", kUploadsDownloads,
       "$UFT $UKT $UNT $DFT $DKT $DNT $CAT $POT $USR $DAT", false,
       "$UFT@1:1 $UKT@1:6 $UNT@1:11 $DFT@1:16 $DKT@1:21 $DNT@1:26 $CAT@1:31 "
       "$POT@1:36 $USR@1:41 $DAT@1:46"},
      {"the other report's counters", kUploadsDownloads, "$CN1 $PO5 $CA7", false,
       "$CN1@1:1 $PO5@1:6 $CA7@1:11"},
      {"and in the other template", kCallsPosts, "$CN5 $CN6 $UK1 $PNT", false,
       "$CN6@1:6 $UK1@1:11 $PNT@1:16"},
      {"no token of the full set", kUploadsDownloads,
       "$CC3 $UST $DA1 $un6 $Uft $US $UN $UNX $DA", false, ""},
      {"the days of a period bulletin", kCallsPosts, "$BEG $END", false, ""},
      {"lines and tabs, as an editor counts them", kCallsPosts,
       "Callers\n\t$CN6\n  $USR x\t$DAT", false, "$CN6@2:9 $USR@3:3 $DAT@3:17"},
      {"right behind a dollar or another token", kUploadsDownloads, "$$DAT$UN1$UFT",
       false, "$DAT@1:2 $UFT@1:10"},
      {"with fixed fields, the full set is live", kUploadsDownloads,
       "$UN6 $UFT $CN1 $DAT $USR", true, ""},
  };
  for (const KeptCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(kept_words(tokens_kept_as_text(c.text, stock_live_set(c.report, c.fixed))),
              c.kept);
  }
  // In an added bulletin every token of the full set is live.
  EXPECT_EQ(kept_words(tokens_kept_as_text("$UN6 $UFT $CN1 $DAT", kBulletinLiveSet)), "");
}

}  // namespace
}  // namespace quorvane
