// The fate of each token of a template, and the chunk sizes that replace them all.
#include "check/template_check.h"

#include "gtest/gtest.h"
#include "users/user_file_writer.h"

namespace quorvane {
namespace {

// Flattens the findings into one string, "text@offset:verdict " for each token in the order given,
// so that one comparison checks text, position, order and verdict. Every entry ends in a blank,
// which the expected strings must keep; no tokens give "".
std::string verdicts(const std::vector<FoundToken>& found) {
  std::string out;
  for (const FoundToken& token : found) {
    out += token.text + "@" + std::to_string(token.offset) + ":";
    switch (token.verdict) {
      case Verdict::replaced:
        out += "replaced";
        break;
      case Verdict::cut:
        out += "cut";
        break;
      case Verdict::twice:
        out += "twice";
        break;
      case Verdict::after_nul:
        out += "after_nul";
        break;
      case Verdict::shadowed:
        out += "shadowed";
        break;
      case Verdict::other_report:
        out += "other";
        break;
      case Verdict::lower_case:
        out += "lower";
        break;
      case Verdict::bad_place:
        out += "place";
        break;
    }
    out += " ";
  }
  return out;
}

struct CheckCase {
  int report;
  std::string text;
  int32_t size;
  std::string verdicts;
};

TEST(CheckTemplate, TellsWhatHappensToEachToken) {
  const CheckRankings samples = sample_rankings();
  // A token is replaced only when it lies whole in one chunk: "$UN1" at 7 to 10 loses its last
  // character to the next chunk at size 10, and fits at 11. Size 0 takes the text as one chunk. A
  // NUL hides only the rest of its own chunk: at size 12 "$UN2" starts the second chunk and is
  // replaced.
  const CheckCase cases[] = {
      {1, "no tokens, $5 only", 10, ""},
      {1, "0123456$UN1xyz", 10, "$UN1@7:cut "},
      {1, "0123456$UN1xyz", 11, "$UN1@7:replaced "},
      {1, "$UN1 $UN1|$UN1", 10, "$UN1@0:replaced $UN1@5:twice $UN1@10:replaced "},
      {1, "$CN1 $un1 $UN0 $UN6 $Dk1", 0,
       "$CN1@0:other $un1@5:lower $UN0@10:place $UN6@15:place $Dk1@20:lower "},
      {2, "$CN1 $PO5 $UF1", 0, "$CN1@0:replaced $PO5@5:replaced $UF1@10:other "},
      {1, std::string("ab\0d$UN1ghij$UN2", 16), 12, "$UN1@4:after_nul $UN2@12:replaced "},
      {1, "$UN1$UF1", 4, "$UN1@0:replaced $UF1@4:replaced "},
      {1, "x$UN1$UF1", 4, "$UN1@1:cut $UF1@5:cut "},
  };
  for (const CheckCase& c : cases) {
    EXPECT_EQ(verdicts(check_template(c.text, c.report, c.size, samples)), c.verdicts)
        << c.text << " at " << c.size;
  }
}

TEST(CheckTemplate, ANameHoldingATokenShadowsTheTemplatesOwn) {
  CheckRankings rankings;
  UserRecord record = make_user_record({.name = "X$UF1", .uploads = 12});
  convert_name(record);
  // $UN1 brings in "X$UF1" ahead of the template's own $UF1, in the same chunk, so the name's
  // token is met first.
  rankings.first.push_back(record);
  EXPECT_EQ(verdicts(check_template("$UN1 $UF1", 1, 0, rankings)),
            "$UN1@0:replaced $UF1@5:shadowed ");
}

TEST(AdviseSizes, ListsTheSizesThatReplaceEveryToken) {
  const CheckRankings samples = sample_rankings();
  // "$UN1" at 7 to 10: whole unless a boundary falls at 8, 9 or 10.
  SizeAdvice advice = advise_sizes("0123456$UN1xyz", 1, 9, samples);
  EXPECT_EQ(advice.sizes.front(), 11);
  // 11 to 150, both included. Sizes 6 and 7 would not cut the token either, but the list starts
  // above them.
  EXPECT_EQ(advice.sizes.size(), 140u);
  EXPECT_EQ(advice.nearest, 11);
  advice = advise_sizes(std::string(100, '.') + "$UN1", 1, 66, samples);
  // The token fills 100 to 103, between the boundaries at 66 and 132, so the size asked about is
  // itself the nearest.
  EXPECT_EQ(advice.nearest, 66);
  // A size past the largest listed gets that largest one.
  EXPECT_EQ(advise_sizes("$UN1", 1, 500, samples).nearest, 150);
}

TEST(AdviseSizes, NamesWhatMakesItImpossible) {
  const CheckRankings samples = sample_rankings();
  // The same token twice, five characters apart: at every size they share a chunk or
  // a boundary cuts one of them.
  SizeAdvice advice = advise_sizes("$UN1 $UN1", 1, 66, samples);
  EXPECT_TRUE(advice.sizes.empty());
  EXPECT_FALSE(advice.nearest);
  // Blocking tokens are given by offset: the second $UN1, not the first.
  EXPECT_EQ(advice.blocking, (std::vector<std::size_t>{5}));
  // A token after a NUL byte is never replaced.
  advice = advise_sizes(std::string("\0$UN1", 5), 1, 66, samples);
  EXPECT_EQ(advice.blocking, (std::vector<std::size_t>{1}));
}

}  // namespace
}  // namespace quorvane
