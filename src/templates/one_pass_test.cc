// A whole template expanded in one pass, as it comes piece by piece, against the
// expansion chunk by chunk.
#include "templates/one_pass.h"

#include <random>

#include "gtest/gtest.h"
#include "templates/expand.h"
#include "templates/report_descriptor.h"

namespace quorvane {
namespace {

using namespace std::string_view_literals;

const FieldRules kFixed{true, ""};

// Ann leads the uploads with 5 files of 70 KB, Bartholomew has 3, "F1!" 1; "X$DF1"
// leads the downloads with 2.
Leaders leaders() {
  Leaders leaders;
  leaders.first[0] = {"Ann", 5, 70};
  leaders.first[1] = {"Bartholomew", 3, 9};
  leaders.first[2] = {"F1!", 1, 1};
  leaders.second[0] = {"X$DF1", 2, 1};
  return leaders;
}

std::string in_one_pass(std::string_view text, const FieldRules& rules = {}) {
  static const Leaders kLeaders = leaders();
  return expand_in_one_pass(
      text, token_values(LiveSet{&kUploadsDownloads}, kLeaders, rules), rules);
}

TEST(OnePass, AgainstTheChunks) {
  const Leaders board = leaders();
  const struct {
    const char* what;
    std::string text;
    int32_t size;
    std::string chunked;   // without fields, at the chunk size
    std::string one_pass;  // without fields
  } cases[] = {
      {"a token cut by a boundary", "0123456$UN1xyz", 10, "0123456$UN1xyz",
       "0123456Annxyz"},
      {"a token twice on a line", "$UN1 $UN1\n", 0, "Ann $UN1\n", "Ann Ann\n"},
      {"a token three times in a chunk", "$UF1$UF1$UF1", 12, "5$UF1$UF1", "555"},
      {"a name holding a token", "$DN1 $DF1", 0, "X2 $DF1", "X$DF1 2"},
      {"a name holding a token after its turn", "$DF1 $DN1", 0, "2 X$DF1", "2 X$DF1"},
      {"a name that ends a token begun before it", "$D$UN3", 0, "2!", "$DF1!"},
      {"a NUL is copied", std::string("ab\0cd$UN1ef", 11), 5, "abAnnef",
       std::string("ab\0cdAnnef", 10)},
      {"dollar signs before a token", "$$$UN1$", 0, "$$Ann$", "$$Ann$"},
      {"look-alikes stay", "$un1 $UN6 $UN0 $CN1 $UNT $USR $DAT", 0,
       "$un1 $UN6 $UN0 $CN1 $UNT $USR $DAT", "$un1 $UN6 $UN0 $CN1 $UNT $USR $DAT"},
      {"an empty place", "<$UN4$UF4$UK4>", 0, "<>", "<>"},
      {"a token at the very end", "x$UK2", 3, "x$UK2", "x9"},
      {"a token cut at the very end", "x$UK", 0, "x$UK", "x$UK"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(expand_template(c.text, c.size, kUploadsDownloads, board), c.chunked);
    EXPECT_EQ(in_one_pass(c.text), c.one_pass);
  }
}

TEST(OnePass, ATokenCutAtEveryChunkSizeIsWhole) {
  const Leaders board = leaders();
  const std::string text = "| 1. $UN1 with $UF1 files, $UK1 KB |\n| 2. $UN2 |\n";
  const std::string whole = "| 1. Ann with 5 files, 70 KB |\n| 2. Bartholomew |\n";
  int cut = 0;
  for (int32_t size = 1; size <= static_cast<int32_t>(text.size()) + 1; ++size) {
    if (expand_template(text, size, kUploadsDownloads, board) != whole) ++cut;
    // With fixed fields the chunk size is not used: a field of no room is the token's
    // four columns, whatever the size.
    EXPECT_EQ(expand_template(text, size, kUploadsDownloads, board, kFixed),
              "| 1. Ann  with    5 files,   70 KB |\n| 2. Bartholomew |\n")
        << size;
  }
  EXPECT_GT(cut, 20) << "the chunks cut a token at many sizes";
  EXPECT_EQ(in_one_pass(text), whole);
}

TEST(OnePass, AFieldAcrossAnOldChunkBoundaryKeepsItsWidth) {
  const Leaders board = leaders();
  // At chunk size 8 the boundary fell among the field's blanks and narrowed it.
  for (int32_t size : {0, 3, 8, 66})
    EXPECT_EQ(expand_template("|$UN2        |$UF2    |", size, kUploadsDownloads, board,
                              kFixed),
              "|Bartholomew |      3 |")
        << size;
}

// How each token was replaced: its offset, the characters it took, its field's width,
// its value's length, the characters written and the columns they take.
std::string records(const std::vector<FilledToken>& filled) {
  std::string out;
  for (const FilledToken& f : filled)
    out += std::string(f.token.view()) + "@" + std::to_string(f.offset) + ":" +
           std::to_string(f.removed) + "/" + std::to_string(f.width) + "/" +
           std::to_string(f.value) + "/" + std::to_string(f.written) + "/" +
           std::to_string(f.columns) + " ";
  return out;
}

TEST(OnePass, TellsWhatEachReplacementTookAndPut) {
  const Leaders board = leaders();
  const std::string text = "ab$UN2   $UF1\x1b[6C|$UK1$UN1";
  std::vector<FilledToken> filled;
  expand_in_one_pass(text, token_values(LiveSet{&kUploadsDownloads}, board, kFixed),
                     kFixed, &filled);
  // $UN2: 7 characters, 7 columns; "Bartholomew" and the kept blank take 12.
  // $UF1: 8 characters, 10 columns; "5" and the room around it in 10 columns, written
  // as "    \x1b[4C5\x1b[1C". $UK1: no room, "70" in 4. $UN1: "Ann" and a blank.
  EXPECT_EQ(records(filled),
            "$UN2@2:7/7/11/12/12 $UF1@9:8/10/1/13/10 $UK1@18:4/4/2/4/4 "
            "$UN1@22:4/4/3/4/4 ");
  filled.clear();
  expand_in_one_pass(text, token_values(LiveSet{&kUploadsDownloads}, board, {}), {},
                     &filled);
  EXPECT_EQ(records(filled),
            "$UN2@2:4/4/11/11/11 $UF1@9:4/4/1/1/1 $UK1@18:4/4/2/2/2 $UN1@22:4/4/3/3/3 ");
}

// However the text is cut into pieces, the screen and what it tells are those of the
// whole: tokens, fields and cursor moves across every seam.
TEST(OnePass, PiecesGiveTheScreenOfTheWhole) {
  const Leaders board = leaders();
  const std::string texts[] = {
      "| 1. $UN1\x1b[26C\x1b[1;32m$UF1   \x1b[4C|\r\n| 2. $UN2 \x1b[25C$UF2\x1b[7C|\n",
      "$$UN1$UK2\x1b[123C$UN2  \x1b[1;33m$UF1\x1b[12345678C$DN1  \x1b[12",
      std::string("$UN1\0$UF1 \x1b\x1b[C$UK1 |$UN2"sv),
      "$UN1 $UN1 $UN1$UN1    $un1 $UN",
  };
  std::mt19937 random(11);
  for (const FieldRules& rules : {kFixed, FieldRules{}}) {
    const TokenValues values = token_values(LiveSet{&kUploadsDownloads}, board, rules);
    for (const std::string& text : texts) {
      std::vector<FilledToken> whole_filled;
      const std::string whole = expand_in_one_pass(text, values, rules, &whole_filled);
      for (int round = 0; round < 200; ++round) {
        std::string screen;
        std::vector<FilledToken> filled;
        OnePassExpansion expansion(values, rules, screen, &filled);
        // One character at a time in the first round, then cuts anywhere.
        for (std::size_t at = 0; at < text.size();) {
          const std::size_t piece = round == 0 ? 1 : 1 + random() % 13;
          expansion.add(std::string_view(text).substr(at, piece));
          at += piece;
        }
        expansion.add("");
        expansion.finish();
        ASSERT_EQ(screen, whole) << text << " in round " << round;
        ASSERT_EQ(records(filled), records(whole_filled)) << text;
      }
    }
  }
}

TEST(TokenNames, TheFullSetOfTokens) {
  const struct {
    std::string text;
    std::string read;  // kind and place, or "none"
    bool live;         // in topud.ans
  } cases[] = {
      {"$UN1", "place 1", true},  {"$DK5", "place 5", true},   {"$UN6", "place 6", false},
      {"$UN9", "place 9", false}, {"$UN0", "place 10", false}, {"$UFT", "total", false},
      {"$CNT", "total", false},   {"$USR", "users", false},    {"$DAT", "date", false},
      {"$CN1", "place 1", false}, {"$XY3", "place 3", false},  {"$un1", "none", false},
      {"$Un1", "none", false},    {"$U11", "none", false},     {"$UNx", "none", false},
      {"$UN", "none", false},     {"UN1$", "none", false},     {"$UN-", "none", false},
      {"$BEG", "begin", false},   {"$END", "end", false},      {"$BEN", "none", false},
      {"$ENG", "none", false},    {"$BED", "none", false},
  };
  for (const auto& c : cases) {
    const std::optional<TokenName> token = read_token_name(c.text);
    std::string read = "none";
    if (token) {
      switch (token->kind) {
        case TokenKind::place:
          read = "place " + std::to_string(token->place);
          break;
        case TokenKind::total:
          read = "total";
          break;
        case TokenKind::users:
          read = "users";
          break;
        case TokenKind::date:
          read = "date";
          break;
        case TokenKind::begin:
          read = "begin";
          break;
        case TokenKind::end:
          read = "end";
          break;
      }
    }
    EXPECT_EQ(read, c.read) << c.text;
    EXPECT_EQ(token && LiveSet{&kUploadsDownloads}.contains(*token), c.live) << c.text;
  }
}

// Every value comes through the one lookup: one that knows more tokens fills them all
// where they stand, a date to the left and a number to the right.
TEST(OnePass, FillsWhatTheLookupKnows) {
  const TokenValues values = [](const TokenName& token) -> std::optional<TokenFill> {
    if (token.kind == TokenKind::users) return TokenFill{"41", ValueKind::number};
    if (token.kind == TokenKind::date) return TokenFill{"03/15/25", ValueKind::text};
    if (token.kind == TokenKind::place && token.place == 10)
      return TokenFill{"07Tenth", ValueKind::name};
    return std::nullopt;
  };
  EXPECT_EQ(expand_in_one_pass("[$USR    ][$DAT      ][|$UN0    ][$UN1]", values, kFixed),
            "[     41 ][03/15/25  ][|?7Tenth ][$UN1]");
}

}  // namespace
}  // namespace quorvane
