// Expanding one chunk of a template with the leaders of a report's two rankings.
#include "templates/expand.h"

#include <random>

#include "gtest/gtest.h"
#include "templates/report_descriptor.h"
#include "templates/tokens.h"
#include "testing/user_file_writer.h"

namespace quorvane {
namespace {

struct ExpandCase {
  const ReportDescriptor& report;
  std::string chunk;
  std::string expanded;
};

// The first five places of a ranking given in its order.
TopFive places(RankingKey key, const std::vector<UserFields>& ranking) {
  TopFive five;
  const std::vector<UserRecord> records = converted_users(ranking);
  for (std::size_t i = 0; i < std::min(records.size(), five.size()); ++i) {
    five[i] = {std::string(user_name(records[i])), ranking_key(records[i], key),
               key == RankingKey::uploads     ? upload_k(records[i])
               : key == RankingKey::downloads ? download_k(records[i])
                                              : 0};
  }
  return five;
}

// The leaders of a report, from rankings given in their order.
Leaders leaders(const ReportDescriptor& report, const std::vector<UserFields>& first,
                const std::vector<UserFields>& second) {
  return {places(report.first_key, first), places(report.second_key, second)};
}

class ExpandChunk : public testing::Test {
 protected:
  // Report 1: three uploaders, six downloaders. Report 2: five callers, one poster.
  const Leaders report1_ =
      leaders(kUploadsDownloads,
              {
                  {.name = "Alice", .uploads = 12, .upload_k = 3400},
                  {.name = "$UF1 $UF2 Bob", .uploads = 2147483647, .upload_k = 0},
                  {.name = "Carol $UN1", .uploads = 0, .upload_k = -5},
              },
              {
                  {.name = "Dan", .downloads = 32767, .download_k = 1},
                  {.name = "Eve", .downloads = 2, .download_k = 20},
                  {.name = "Fay", .downloads = 1, .download_k = 300},
                  {.name = "Gus", .downloads = 0},
                  {.name = "Hal", .downloads = -1, .download_k = 5},
                  {.name = "Ivy", .downloads = 99, .download_k = 99},
              });
  const Leaders report2_ = leaders(kCallsPosts,
                                   {
                                       {.name = "Cal1", .calls = 50},
                                       {.name = "Cal2", .calls = 40},
                                       {.name = "Cal3", .calls = 30},
                                       {.name = "Cal4", .calls = 20},
                                       {.name = "Cal5", .calls = 10},
                                   },
                                   {{.name = "Poster", .posts = 7}});

  std::string expand(const ReportDescriptor& report, const std::string& chunk) const {
    return expand_chunk(chunk, report,
                        &report == &kUploadsDownloads ? report1_ : report2_);
  }
};

TEST_F(ExpandChunk, ReplacesTheTokensOfItsReport) {
  const ReportDescriptor& r1 = kUploadsDownloads;
  const ReportDescriptor& r2 = kCallsPosts;
  const ExpandCase cases[] = {
      {r1, "", ""},
      {r1, "no dollar sign here\n", "no dollar sign here\n"},
      {r1, "costs $5, or $UN", "costs $5, or $UN"},
      {r1, "$un1 $Un1 $uN1", "$un1 $Un1 $uN1"},
      // A lower-case letter is no capital, whatever its code: "$Th1" is no "$UN1".
      {r1, "$Th1 $Uh1 x", "$Th1 $Uh1 x"},
      {r1, "$UN0 $UN6 $UF9", "$UN0 $UN6 $UF9"},
      {r1, "$CN1 $PO1", "$CN1 $PO1"},
      {r2, "$UN1 $DK5", "$UN1 $DK5"},
      {r1, "[$UN1|$UF1|$UK1]", "[Alice|12|3400]"},
      {r1, "$UN1 $UN1", "Alice $UN1"},
      {r1, "\x1b[1;33m$DN1\x1b[0m $DF1 $DK1", "\x1b[1;33mDan\x1b[0m 32767 1"},
      {r1, "$DN4:$DF4:$DK4", "Gus::"},
      // The 16-bit counter with its top bit set reads as negative and shows nothing.
      {r1, "$DN5:$DF5:$DK5", "Hal::5"},
      // Fewer than five entries: the missing places show nothing.
      {r1, "<$UN4$UF4$UK4><$UN5>", "<><>"},
      {r1, "$UN3:$UF3:$UK3", "Carol $UN1::"},
      // Replacements bring in text that the later tokens search.
      {r1, "$UN2 $UF2", "$UF1 2147483647 Bob $UF2"},
      {r1, "$UF2 $UK2", "2147483647 "},
      {r2, "$CN1 $CA1 $CN5 $CA5", "Cal1 50 Cal5 10"},
      {r2, "$PN1 $PO1 $PN2 $PO2.", "Poster 7  ."},
  };
  for (const ExpandCase& c : cases) {
    EXPECT_EQ(expand(c.report, c.chunk), c.expanded) << c.chunk;
  }
}

TEST(ExpandChunkEmpty, EmptyRankingsRemoveEveryToken) {
  EXPECT_EQ(expand_chunk("a$UN1b$UF1c$DK5d", kUploadsDownloads, Leaders{}), "abcd");
  EXPECT_EQ(expand_chunk("$CN1$CA1$PN1$PO1", kCallsPosts, Leaders{}), "");
}

TEST(ExpandChunkName, TextBroughtInIsSearchedByTheLaterTokens) {
  const Leaders named =
      leaders(kUploadsDownloads, {{.name = "X$UF1", .uploads = 12}}, {});
  // "$UF1" inside the inserted name is found before the template's own "$UF1".
  EXPECT_EQ(expand_chunk("$UN1 $UF1", kUploadsDownloads, named), "X12 $UF1");
  // A name that ends a token begun before its own: "$D" and the name "N5 up" make
  // "$DN5", later in the table, which is replaced in its turn.
  const Leaders seam = leaders(kUploadsDownloads, {{.name = "N5 up", .uploads = 3}},
                               {{.name = "D1", .downloads = 5},
                                {.name = "D2", .downloads = 4},
                                {.name = "D3", .downloads = 3},
                                {.name = "D4", .downloads = 2},
                                {.name = "D5", .downloads = 1}});
  EXPECT_EQ(expand_chunk("$D$UN1!", kUploadsDownloads, seam), "D5 up!");
}

TEST(ExpandChunkName, NeverCompletesACodeThatTheTextBegins) {
  const Leaders named = leaders(kUploadsDownloads,
                                {{.name = "07Bob", .uploads = 5},
                                 {.name = "CLyde", .uploads = 4},
                                 {.name = "[2J", .uploads = 3},
                                 {.name = "Clara", .uploads = 2}},
                                {});
  const struct {
    std::string text;
    int32_t size;
    std::string screen;
  } cases[] = {
      {"A|$UN1 B|$UN2 C\x1b$UN3 D|$UN4", 0, "A|?7Bob B|?Lyde C\x1b?2J D|Clara"},
      // The character before counts also when it ends the chunk before.
      {"abc|$UN1", 4, "abc|?7Bob"},
      // Numbers, and a name after any other character, are as they are.
      {"|$UF1 x$UN1 |$UN5", 0, "|5 x07Bob |"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(expand_template(c.text, c.size, kUploadsDownloads, named), c.screen)
        << c.text;
}

TEST(CountTokens, CountsThePlacesWhereATokenOfTheReportStands) {
  EXPECT_EQ(count_tokens("$UN1 $UN1 $DK5", kUploadsDownloads), 3);
  EXPECT_EQ(count_tokens("$Th1 $un1 $CN1 $UN6 $UN", kUploadsDownloads), 0);
  EXPECT_EQ(count_tokens("$CN1 $PO5 $UN1", kCallsPosts), 2);
}

TEST(ExpandTemplate, ExpandsEveryChunkByItself) {
  const Leaders named = leaders(kUploadsDownloads, {{.name = "Ann", .uploads = 5}}, {});
  // Chunks of 5: "$UN1 ", "$UN1$", "UF1 $", "UF1": the second "$UF1" is cut.
  EXPECT_EQ(expand_template("$UN1 $UN1$UF1 $UF1", 5, kUploadsDownloads, named),
            "Ann Ann$UF1 $UF1");
  EXPECT_EQ(expand_template("$UN1 $UN1$UF1 $UF1", 0, kUploadsDownloads, named),
            "Ann $UN15 $UF1");
  EXPECT_EQ(expand_template(std::string("ab\0cd$UN1ef", 11), 5, kUploadsDownloads, named),
            "abAnnef");
}

// The expansion as the manual tells it: every token of the table in turn, its first
// occurrence in the text as the earlier ones left it.
// A name right behind "|" that begins with two digits or two capitals, or right behind
// ESC, has its first character printed as "?".
std::string plain_expansion(std::string text, const ReportDescriptor& report,
                            const Leaders& leaders) {
  std::string number;
  for (const Token& token : report.tokens) {
    const std::size_t at = text.find(token.view());
    if (at == std::string::npos) continue;
    std::string value(value_text(token, leaders, {}, number));
    const char before = at > 0 ? text[at - 1] : '\0';
    auto pair = [&](char low, char high) {
      return value.size() > 1 && value[0] >= low && value[0] <= high && value[1] >= low &&
             value[1] <= high;
    };
    if (token.value == TokenValue::name && !value.empty() &&
        (before == '\x1b' || (before == '|' && (pair('0', '9') || pair('A', 'Z')))))
      value[0] = '?';
    text.replace(at, 4, value);
  }
  return text;
}

TEST(ExpandChunkModel, SearchesOnlyForTheTokensThatStandInTheText) {
  // Names that bring in tokens, that close up around their token, and that end or
  // begin halfway through a token, so that new tokens form across the seams.
  const Leaders report1 = leaders(kUploadsDownloads,
                                  {{.name = "$UF1", .uploads = 1},
                                   {.name = "", .uploads = 0},
                                   {.name = "$U", .uploads = 7},
                                   {.name = "K3$", .uploads = 3},
                                   {.name = "N5x$DN", .uploads = 2}},
                                  {{.name = "F1", .downloads = 5},
                                   {.name = "$$DK2", .downloads = 4},
                                   {.name = "$UK4", .downloads = 0},
                                   {.name = "07", .downloads = 0},
                                   {.name = "CLyde", .downloads = 0}});
  const std::string pieces[] = {"$", "U",  "D", "N",    "F",    "K",    "1",    "2",
                                "3", "4",  "5", "$UN1", "$UF1", "$DN2", "$UK3", "$DF1",
                                "x", "$$", "C", "|",    "\x1b", "$DN4", "$DN5", "|$DN4"};
  std::mt19937 random(4);
  for (int round = 0; round < 20000; ++round) {
    std::string chunk;
    const int length = static_cast<int>(random() % 24);
    for (int i = 0; i < length; ++i) chunk += pieces[random() % std::size(pieces)];
    ASSERT_EQ(expand_chunk(chunk, kUploadsDownloads, report1),
              plain_expansion(chunk, kUploadsDownloads, report1))
        << chunk;
  }
}

}  // namespace
}  // namespace quorvane
