// Tokens filling the fields the art gives them, and the filler of empty places.
#include "reports/fields.h"

#include <random>

#include "gtest/gtest.h"
#include "reports/expand.h"
#include "reports/report_descriptor.h"

namespace quorvane {
namespace {

const FieldRules kFixed{true, ""};
const FieldRules kVacant{false, "-- vacant --"};
const FieldRules kFixedVacant{true, "-- vacant --"};

// Report 1: Bartholomew (11 characters) leads the uploads with 12 files and no
// kilobytes; three more uploaders, place 5 empty. One downloader, whose name holds
// the token of his files.
Leaders report1() {
  Leaders leaders;
  leaders.first = {{{"Bartholomew", 12, 0},
                    {"Ann", 2147483647, 5},
                    {"Thirty characters of name here", 3, -1},
                    {"$UF1", 4, 4},
                    {}}};
  leaders.second[0] = {"$DF1", 32767, 1};
  return leaders;
}

struct FieldCase {
  const char* what;
  std::string chunk;
  FieldRules rules;
  std::string expanded;
};

TEST(Fields, FillEachTokensField) {
  const Leaders leaders = report1();
  const FieldCase cases[] = {
      {"a name shorter than its field", "|$UN2      |", kFixed, "|Ann       |"},
      {"a name and its blank fill the field", "|$UN1        |", kFixed, "|Bartholomew |"},
      {"a name as wide as its field keeps its blank", "|$UN1       |", kFixed,
       "|Bartholomew |"},
      {"a name one longer", "|$UN1      |", kFixed, "|Bartholomew |"},
      {"a name much longer", "|$UN3 |", kFixed, "|Thirty characters of name here |"},
      {"a number to the right, a blank kept", "|$UF1      |", kFixed, "|       12 |"},
      {"a number too wide", "|$UF2  |", kFixed, "|2147483647 |"},
      {"no blank after the token: 4 wide, none kept", "|$UN2|$UF1|$UF2|", kFixed,
       "|Ann |  12|2147483647|"},
      {"a token brought in after its turn stays", "<$UN4>", kFixed, "<$UF1>"},
      {"a number that prints as nothing", "|$UK1   |$UK3|", kFixed, "|       |    |"},
      {"an empty place", "|$UN5     |$UF5  |$UK5|", kFixed, "|         |      |    |"},
      {"the field ends at the first other character", "$UN2  \t $UF1\r\n", kFixed,
       "Ann   \t   12\r\n"},
      {"only the first occurrence fills its field", "$UN2   $UN2   |", kFixed,
       "Ann    $UN2   |"},
      // The field is in the text as the earlier replacements left it: a name that
      // holds a later token brings it in with the name's own padding as its field...
      {"a name that holds $DF1", "$DN1      $DF1  |", kFixed, "    32767 $DF1  |"},
      // ...and the blanks an empty place left become a later token's.
      {"blanks of an earlier field", "$DF1$UN5     |", kFixed, "       32767 |"},
      {"the filler in an empty place", "|$UN5              |$UF5  |", kFixedVacant,
       "|-- vacant --      |      |"},
      {"a filler too wide", "|$UN5 |", kFixedVacant, "|-- vacant -- |"},
      {"the filler without fields", "[$UN5][$UF5][$UK5][$UN1]", kVacant,
       "[-- vacant --][][][Bartholomew]"},
      {"no filler where a place has a user", "[$UN3]", kFixedVacant,
       "[Thirty characters of name here]"},
      {"the default rules", "|$UN2      |$UF1  |", FieldRules{}, "|Ann      |12  |"},
  };
  for (const FieldCase& c : cases) {
    EXPECT_EQ(expand_chunk(c.chunk, kUploadsDownloads, leaders, c.rules), c.expanded)
        << c.what;
  }
}

TEST(Fields, BlanksInTheNextChunkAreNotTheFields) {
  const Leaders leaders = report1();
  // Chunks of 8: the field is "$UN1" and three blanks; five more follow in the next.
  EXPECT_EQ(expand_template("|$UN1        |", 8, kUploadsDownloads, leaders, kFixed),
            "|Bartholomew      |");
  EXPECT_EQ(expand_template("|$UN2        |", 8, kUploadsDownloads, leaders, kFixed),
            "|Ann         |");
  EXPECT_EQ(expand_template("|$UF1     |", 8, kUploadsDownloads, leaders, kFixed),
            "|    12   |");
}

TEST(Fields, TellWhatEachReplacementTookAndPut) {
  std::vector<Replacement> replacements;
  expand_chunk("ab$UN1   $UF1|", kUploadsDownloads, report1(), kFixed, &replacements);
  ASSERT_EQ(replacements.size(), 2u);
  // $UN1: 7 characters out, the name and its blank in.
  EXPECT_EQ(replacements[0].at, 2u);
  EXPECT_EQ(replacements[0].removed, 7u);
  EXPECT_EQ(replacements[0].length, 12u);
  EXPECT_EQ(replacements[0].value, 11u);
  // $UF1, found where the name moved it: 4 out, 4 in, the value 2 of them.
  EXPECT_EQ(replacements[1].at, 14u);
  EXPECT_EQ(replacements[1].removed, 4u);
  EXPECT_EQ(replacements[1].length, 4u);
  EXPECT_EQ(replacements[1].value, 2u);
}

TEST(FieldRulesOf, TheSettingsFieldsAndVacant) {
  const struct {
    std::string fields;
    bool fixed;
  } cases[] = {{"fixed", true},   {"FIXED", true}, {"FiXeD", true}, {"fixed ", false},
               {" fixed", false}, {"fix", false},  {"", false},     {"yes", false}};
  for (const auto& c : cases) {
    Settings settings;
    settings.fields = c.fields;
    EXPECT_EQ(field_rules(settings).fixed, c.fixed) << c.fields;
  }
  Settings settings;
  EXPECT_EQ(field_rules(settings).vacant, "");
  // Printed as names are: control bytes as "?", "|" as the CP437 bar.
  settings.vacant = " a|b\tc\x7f ";
  EXPECT_EQ(field_rules(settings).vacant,
            " a\xB3"
            "b?c? ");
}

// The expansion as the manual tells it, fields and filler included: every token of
// the table in turn, its first occurrence in the text as the earlier ones left it.
std::string plain_expansion(std::string text, const ReportDescriptor& report,
                            const Leaders& leaders, const FieldRules& rules) {
  for (const Token& token : report.tokens) {
    const std::size_t at = text.find(token.view());
    if (at == std::string::npos) continue;
    const TopPlace& place =
        (token.ranking == 0 ? leaders.first : leaders.second)[token.place - 1];
    const bool name = token.value == TokenValue::name;
    const int32_t number =
        token.value == TokenValue::count ? place.count : place.kilobytes;
    std::string value = name ? place.name : number > 0 ? std::to_string(number) : "";
    if (name && place.name.empty()) value = rules.vacant;
    std::size_t width = 4;
    if (rules.fixed) {
      std::size_t blanks = 0;
      while (at + 4 + blanks < text.size() && text[at + 4 + blanks] == ' ') ++blanks;
      const std::size_t keep = blanks > 0 ? 1 : 0;
      width += blanks;
      if (value.size() + keep > width) {
        value += std::string(keep, ' ');
      } else if (name) {
        value.resize(width, ' ');
      } else {
        value = std::string(width - value.size() - keep, ' ') + value +
                std::string(keep, ' ');
      }
    }
    text.replace(at, width, value);
  }
  return text;
}

TEST(FieldsModel, FillsAsTheManualTells) {
  // Names that bring in tokens and blanks, and that end or begin halfway through a
  // token, so that new tokens and fields form across the seams.
  Leaders leaders;
  leaders.first = {{{"$UF1", 1, 0},
                    {"", 0, 0},
                    {"$U", 7, 70},
                    {"K3 $", 3, 2147483647},
                    {"N5 x$DN", 2, 0}}};
  leaders.second = {{{"F1  ", 5, 1}, {"$$DK2 ", 4, 0}, {"$UK4", -3, 9}, {}, {}}};
  const std::string pieces[] = {"$", "U", "D",  "N",    "F",    "K",    "1",    "2",
                                "3", "4", "5",  "$UN1", "$UF1", "$DN2", "$UK3", "$DF1",
                                "x", " ", "  ", "   ",  "$$",   "\n",   "$UN5", "$DK4"};
  const FieldRules rules[] = {kFixed, kFixedVacant, kVacant, {true, "$UF2  $DN1"}};
  std::mt19937 random(7);
  for (int round = 0; round < 20000; ++round) {
    std::string chunk;
    const int length = static_cast<int>(random() % 24);
    for (int i = 0; i < length; ++i) chunk += pieces[random() % std::size(pieces)];
    const FieldRules& rule = rules[random() % std::size(rules)];
    ASSERT_EQ(expand_chunk(chunk, kUploadsDownloads, leaders, rule),
              plain_expansion(chunk, kUploadsDownloads, leaders, rule))
        << chunk << " with the filler \"" << rule.vacant << "\"";
  }
}

}  // namespace
}  // namespace quorvane
