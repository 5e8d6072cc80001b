// The fate of each token of a template, and the chunk sizes that replace them all.
#include "check/template_check.h"

#include "check/board.h"
#include "gtest/gtest.h"
#include "templates/expand.h"

namespace quorvane {
namespace {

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
      case Verdict::not_a_token:
        out += "none";
        for (const std::string& meant : token.meant) out += "/" + meant;
        break;
    }
    if (token.code_before == '|') out += "+pipe";
    if (token.code_before == '\x1b') out += "+esc";
    out += " ";
  }
  return out;
}

struct CheckCase {
  const ReportDescriptor& report;
  std::string text;
  int32_t size;
  std::string verdicts;
};

TEST(CheckTemplate, TellsWhatHappensToEachToken) {
  const Leaders samples = sample_leaders();
  const ReportDescriptor& r1 = kUploadsDownloads;
  const CheckCase cases[] = {
      {r1, "no tokens, $5 only", 10, ""},
      {r1, "0123456$UN1xyz", 10, "$UN1@7:cut "},
      {r1, "0123456$UN1xyz", 11, "$UN1@7:replaced "},
      {r1, "$UN1 $UN1|$UN1", 10, "$UN1@0:replaced $UN1@5:twice $UN1@10:replaced+pipe "},
      {r1, "$CN1 $un1 $UN0 $UN6 $Dk1", 0,
       "$CN1@0:other $un1@5:lower $UN0@10:place $UN6@15:place $Dk1@20:lower "},
      {kCallsPosts, "$CN1 $PO5 $UF1", 0,
       "$CN1@0:replaced $PO5@5:replaced $UF1@10:other "},
      {r1, std::string("ab\0d$UN1ghij$UN2", 16), 12,
       "$UN1@4:after_nul $UN2@12:replaced "},
      {r1, "$UN1$UF1", 4, "$UN1@0:replaced $UF1@4:replaced "},
      {r1, "x$UN1$UF1", 4, "$UN1@1:cut $UF1@5:cut "},
      // A token at the very end of the text, in the last chunk.
      {r1, "0123456789$UN1", 10, "$UN1@10:replaced "},
      // Look-alikes: two capitals and a digit that are no token of either report,
      // with the report's tokens of the same place that differ by one letter.
      {kCallsPosts, "$CC1 $PA1 $CA7 $XY3", 0,
       "$CC1@0:none/$CA1/$CN1 $PA1@5:none/$CA1/$PN1/$PO1 $CA7@10:place $XY3@15:none "},
      {r1, "$UX2 $NN5 $DN0", 0,
       "$UX2@0:none/$UF2/$UK2/$UN2 $NN5@5:none/$DN5/$UN5 "
       "$DN0@10:place "},
      {r1, "$CC1", 0, "$CC1@0:none "},
      // A "|" or ESC right before a replaced name: "|" and "CLown" make "|CLown".
      {r1, "|$UN1 \x1b$DN1 |$UF1 |$UN2", 0,
       "$UN1@1:replaced+pipe $DN1@7:replaced+esc $UF1@13:replaced "
       "$UN2@19:replaced+pipe "},
      {r1, "0123|$UN1", 6, "$UN1@5:cut "},
      // Money, dollar signs and mixed case are no look-alikes, nor is anything that
      // has no letter or no capital as its third character.
      {r1, "$5.00 $$$ $Ux1 $uX1 $UNx $U1 $Th1 $C51 $Cx1 $C-1 $U 1", 0, ""},
  };
  for (const CheckCase& c : cases) {
    EXPECT_EQ(verdicts(check_template(c.text, c.report, c.size, samples)), c.verdicts)
        << c.text << " at " << c.size;
  }
}

TEST(CheckTemplate, ANameHoldingATokenShadowsTheTemplatesOwn) {
  Leaders leaders;
  leaders.first[0] = {"X$UF1", 12, 0};
  EXPECT_EQ(verdicts(check_template("$UN1 $UF1", kUploadsDownloads, 0, leaders)),
            "$UN1@0:replaced $UF1@5:shadowed ");
}

// How each token filled its field, as "width/value/written", in columns.
std::string fills(const std::vector<FoundToken>& found) {
  std::string out;
  for (const FoundToken& token : found) {
    out += token.text + ":";
    if (token.fill)
      out += std::to_string(token.fill->width) + "/" + std::to_string(token.fill->value) +
             "/" + std::to_string(token.fill->written);
    out += " ";
  }
  return out;
}

TEST(CheckTemplate, TellsHowEachValueFillsItsField) {
  const Leaders samples = sample_leaders();
  const FieldRules fixed{true, ""};
  const struct {
    std::string text;
    int32_t size;
    std::string verdicts;
    std::string fills;
  } cases[] = {
      // "Sample User 1" and its blank in a field of 10, "500" in 4, "Sample User 2" in
      // 18, "20000" in 8.
      {"$UN1      $UF1|$UN2              $DK2    |", 0,
       "$UN1@0:replaced $UF1@10:replaced $UN2@15:replaced+pipe $DK2@33:replaced ",
       "$UN1:10/13/14 $UF1:4/3/4 $UN2:18/13/18 $DK2:8/5/8 "},
      // The template is expanded whole: no chunk size cuts a token or a field.
      {"$UN1          |", 8, "$UN1@0:replaced ", "$UN1:14/13/14 "},
      {"......$UN1    ", 8, "$UN1@6:replaced ", "$UN1:8/13/14 "},
      // Cursor moves are room: 3 blanks and 9 columns of moves.
      {"$UN1 \x1b[4C  \x1b[5C|$UF1\x1b[C", 0, "$UN1@0:replaced $UF1@16:replaced ",
       "$UN1:16/13/16 $UF1:5/3/5 "},
  };
  for (const auto& c : cases) {
    const std::vector<FoundToken> found =
        check_template(c.text, kUploadsDownloads, c.size, samples, fixed);
    EXPECT_EQ(verdicts(found), c.verdicts) << c.text;
    EXPECT_EQ(fills(found), c.fills) << c.text;
    // Without fixed fields there is nothing to tell.
    for (const FoundToken& token :
         check_template(c.text, kUploadsDownloads, c.size, samples))
      EXPECT_FALSE(token.fill) << c.text;
  }
  // A name holding a token brings it in as text, in its own field; the template's own
  // token is replaced where it stands.
  Leaders leaders;
  leaders.first[0] = {"X$UF1", 12, 0};
  std::vector<FoundToken> found =
      check_template("$UN1      $UF1", kUploadsDownloads, 0, leaders, fixed);
  EXPECT_EQ(verdicts(found), "$UN1@0:replaced $UF1@10:replaced ");
  EXPECT_EQ(fills(found), "$UN1:10/5/10 $UF1:4/2/4 ");
  // Chunk by chunk, the filler of an empty place is searched by the later tokens; in
  // one pass it is not.
  found = check_template("$UN5 $UF5", kUploadsDownloads, 0, Leaders{}, {false, "$UF5"});
  EXPECT_EQ(verdicts(found), "$UN5@0:replaced $UF5@5:shadowed ");
  found = check_template("$UN5 $UF5", kUploadsDownloads, 0, Leaders{}, {true, "$UF5"});
  EXPECT_EQ(verdicts(found), "$UN5@0:replaced $UF5@5:replaced ");
}

TEST(AdviseSizes, ListsTheSizesThatReplaceEveryToken) {
  const Leaders samples = sample_leaders();
  // "$UN1" at 7 to 10: whole unless a boundary falls at 8, 9 or 10.
  SizeAdvice advice = advise_sizes("0123456$UN1xyz", kUploadsDownloads, 9, samples);
  EXPECT_EQ(advice.sizes.front(), 11);
  EXPECT_EQ(advice.sizes.size(), 140u);
  EXPECT_EQ(advice.nearest, 11);
  advice = advise_sizes(std::string(100, '.') + "$UN1", kUploadsDownloads, 66, samples);
  EXPECT_EQ(advice.nearest, 66);
  EXPECT_EQ(advise_sizes("$UN1", kUploadsDownloads, 500, samples).nearest, 150);
  // "$UN1" at 64 to 67 is cut at 65, 66 and 67; of 64 and 68, as near to 66, the
  // smaller.
  advice = advise_sizes(std::string(64, '.') + "$UN1", kUploadsDownloads, 66, samples);
  EXPECT_EQ(advice.nearest, 64);
}

TEST(AdviseSizes, NamesWhatMakesItImpossible) {
  const Leaders samples = sample_leaders();
  // The same token twice, five characters apart: at every size they share a chunk or
  // a boundary cuts one of them.
  SizeAdvice advice = advise_sizes("$UN1 $UN1", kUploadsDownloads, 66, samples);
  EXPECT_TRUE(advice.sizes.empty());
  EXPECT_FALSE(advice.nearest);
  EXPECT_EQ(advice.blocking, (std::vector<std::size_t>{5}));
  // A token after a NUL byte is never replaced.
  advice = advise_sizes(std::string("\0$UN1", 5), kUploadsDownloads, 66, samples);
  EXPECT_EQ(advice.blocking, (std::vector<std::size_t>{1}));
}

TEST(SampleLeaders, FillEveryPlaceOfBothRankings) {
  const Leaders samples = sample_leaders();
  EXPECT_EQ(expand_template("$UN1 $UF1 $UK1|$UN5 $UF5 $UK5|$DN5 $DF5 $DK5", 0,
                            kUploadsDownloads, samples),
            "Sample User 1 500 25000|Sample User 5 100 5000|Sample User 5 100 4000");
  EXPECT_EQ(expand_template("$CN5 $CA5|$PN5 $PO5", 0, kCallsPosts, samples),
            "Sample User 5 100|Sample User 5 100");
}

}  // namespace
}  // namespace quorvane
