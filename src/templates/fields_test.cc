// Tokens filling the fields the art gives them, blanks and cursor moves as their room,
// the filler of empty places, and names kept from completing codes.
#include "templates/fields.h"

#include <random>

#include "gtest/gtest.h"
#include "templates/expand.h"
#include "templates/one_pass.h"
#include "templates/report_descriptor.h"
#include "templates/token_values.h"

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

std::string expanded(const std::string& text, const Leaders& leaders,
                     const FieldRules& rules) {
  return expand_template(text, 0, kUploadsDownloads, leaders, rules);
}

struct FieldCase {
  const char* what;
  std::string text;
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
      {"a token brought in by a name stays", "<$UN4>", kFixed, "<$UF1>"},
      {"a number that prints as nothing", "|$UK1   |$UK3|", kFixed, "|       |    |"},
      {"an empty place", "|$UN5     |$UF5  |$UK5|", kFixed, "|         |      |    |"},
      {"the field ends at the first other character", "$UN2  \t $UF1\r\n", kFixed,
       "Ann   \t   12\r\n"},
      {"each occurrence fills its own field", "$UN2   $UN2   |", kFixed,
       "Ann    Ann    |"},
      // What a name brings in is never searched: its own padding stays its own.
      {"a name that holds $DF1", "$DN1      $DF1  |", kFixed, "$DF1      32767 |"},
      {"blanks behind a field that has none", "$DF1$UN5     |", kFixed,
       "32767         |"},
      {"the filler in an empty place", "|$UN5              |$UF5  |", kFixedVacant,
       "|-- vacant --      |      |"},
      {"a filler too wide", "|$UN5 |", kFixedVacant, "|-- vacant -- |"},
      {"the filler without fields", "[$UN5][$UF5][$UK5][$UN1]", kVacant,
       "[-- vacant --][][][Bartholomew]"},
      {"no filler where a place has a user", "[$UN3]", kFixedVacant,
       "[Thirty characters of name here]"},
      {"the default rules", "|$UN2      |$UF1  |", FieldRules{}, "|Ann      |12  |"},
      {"a field at the very end", "$UF1   ", kFixed, "    12 "},
  };
  for (const FieldCase& c : cases) {
    EXPECT_EQ(expanded(c.text, leaders, c.rules), c.expanded) << c.what;
  }
}

// A run of blanks that an ANSI editor saved as a cursor move is room as well: the filled
// field keeps its width, and the columns the value leaves stay a cursor move where the
// art had one.
TEST(Fields, ACursorMoveIsRoom) {
  const Leaders leaders = report1();
  const FieldCase cases[] = {
      {"ESC [ C, one column", "$UN2\x1b[C|", kFixed, "Ann \x1b[C|"},
      {"ESC [ 1 C", "$UF1\x1b[1C|", kFixed, "  12\x1b[1C|"},
      {"ESC [ 0 C moves one column too", "$UF1\x1b[0C|", kFixed, "  12\x1b[0C|"},
      {"ESC [ 12 C behind a name", "$UN2\x1b[12C|", kFixed, "Ann \x1b[12C|"},
      {"ESC [ 12 C behind a number: the move before it and the kept column",
       "$UF1\x1b[12C|", kFixed, "    \x1b[9C12\x1b[1C|"},
      {"a move among blanks", "$UN1  \x1b[10C   |", kFixed, "Bartholomew\x1b[5C   |"},
      {"moves and blanks behind a number", "$UF2 \x1b[3C  \x1b[2C|", kFixed,
       " 2147483647\x1b[1C|"},
      {"a move larger than the room needed", "$UN2\x1b[40C|", kFixed, "Ann \x1b[40C|"},
      {"a value longer than the room", "$UN3\x1b[5C|", kFixed,
       "Thirty characters of name here\x1b[1C|"},
      {"an empty place leaves the move whole", "$UN5\x1b[6C|$UK1\x1b[3C|", kFixed,
       "    \x1b[6C|    \x1b[3C|"},
      {"two moves in a row", "$UN2\x1b[2C\x1b[3C|", kFixed, "Ann \x1b[2C\x1b[3C|"},
      // Any other sequence ends the room, as any other character does.
      {"a colour ends it", "$UN2  \x1b[1;33m|", kFixed, "Ann   \x1b[1;33m|"},
      {"a move to the left ends it", "$UN2 \x1b[2D|", kFixed, "Ann  \x1b[2D|"},
      {"a move of nine digits is none", "$UN2\x1b[123456789C", kFixed,
       "Ann \x1b[123456789C"},
      {"a move cut short by the end", "$UN2 \x1b[12", kFixed, "Ann  \x1b[12"},
      {"ESC alone at the end", "$UN2 \x1b", kFixed, "Ann  \x1b"},
      // Without fixed fields a cursor move is text like any other.
      {"no fields", "$UN2\x1b[12C|", FieldRules{}, "Ann\x1b[12C|"},
  };
  for (const FieldCase& c : cases) {
    EXPECT_EQ(expanded(c.text, leaders, c.rules), c.expanded) << c.what;
  }
}

// The same art with each cursor move written as its blanks (an ASCII twin) shows the
// same: the filled screens are alike once their moves are written as blanks too.
std::string moves_as_blanks(std::string text) {
  for (std::size_t at = text.find('\x1b'); at != std::string::npos;
       at = text.find('\x1b', at)) {
    const std::optional<CursorMove> move =
        cursor_move_at(std::string_view(text).substr(at));
    if (!move) {
      ++at;
      continue;
    }
    text.replace(at, move->length, std::string(move->columns, ' '));
  }
  return text;
}

TEST(Fields, TheTwinWithBlanksShowsTheSame) {
  const Leaders leaders = report1();
  const std::string art =
      "| 1. $UN1\x1b[26C\x1b[1;32m$UF1   \x1b[4C|\r\n"
      "| 2. $UN2 \x1b[25C$UF2\x1b[7C|\r\n"
      "| 3. $UN3\x1b[9C $UK3\x1b[C|\r\n"
      "| 5. $UN5\x1b[C \x1b[2C$UK5   |\r\n";
  for (const FieldRules& rules : {kFixed, kFixedVacant}) {
    const std::string ansi = expanded(art, leaders, rules);
    const std::string ascii = expanded(moves_as_blanks(art), leaders, rules);
    EXPECT_EQ(moves_as_blanks(ansi), ascii) << ansi;
    EXPECT_NE(ansi, ascii);
  }
}

TEST(Fields, CursorMoves) {
  const struct {
    std::string text;
    std::size_t length;  // 0: none
    std::size_t columns;
    bool cut_short;
  } cases[] = {
      {"\x1b[C", 3, 1, false},
      {"\x1b[7Cx", 4, 7, false},
      {"\x1b[12C", 5, 12, false},
      {"\x1b[0C", 4, 1, false},
      {"\x1b[00000010C", 11, 10, false},
      {"\x1b[000000010C", 0, 0, false},  // nine digits
      {"\x1b[3D", 0, 0, false},
      {"\x1b[3;4C", 0, 0, false},
      {"\x1b]3C", 0, 0, false},
      {" \x1b[C", 0, 0, false},
      {"\x1b[12", 0, 0, true},
      {"\x1b[", 0, 0, true},
      {"\x1b", 0, 0, true},
      {"", 0, 0, true},
  };
  for (const auto& c : cases) {
    bool cut_short = false;
    const std::optional<CursorMove> move = cursor_move_at(c.text, &cut_short);
    EXPECT_EQ(move ? move->length : 0, c.length) << testing::PrintToString(c.text);
    EXPECT_EQ(move ? move->columns : 0, c.columns) << testing::PrintToString(c.text);
    EXPECT_EQ(cut_short, c.cut_short) << testing::PrintToString(c.text);
  }
}

TEST(Fields, NamesNeverCompleteACode) {
  const struct {
    const char* what;
    std::string name;
    char before;
    std::string shown;
  } cases[] = {
      {"two digits after |", "07Bob", '|', "?7Bob"},
      {"two capitals after |", "CLyde", '|', "?Lyde"},
      {"a capital and a lower case letter", "Clara", '|', "Clara"},
      {"lower case", "clyde", '|', "clyde"},
      {"a digit and a capital", "0A", '|', "0A"},
      {"exactly two digits", "12", '|', "?2"},
      {"one character", "7", '|', "7"},
      {"empty", "", '|', ""},
      {"anything after ESC", "[2J", '\x1b', "?2J"},
      {"one character after ESC", "a", '\x1b', "?"},
      {"empty after ESC", "", '\x1b', ""},
      {"after another character", "07Bob", ' ', "07Bob"},
      {"at the start", "CLyde", '\0', "CLyde"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(name_behind(c.name, c.before), c.shown) << c.what;
    EXPECT_EQ(completes_code(c.name, c.before), c.shown != c.name) << c.what;
  }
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

// The one-pass expansion as the manual tells it, with blanks as the only room: from the
// template's start, each token of the report's table that stands there gives way, with
// the blanks behind it when fields are fixed, to its value; any other character is
// copied.
std::string plain_expansion(const std::string& text, const Leaders& leaders,
                            const FieldRules& rules) {
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    const Token* token = nullptr;
    for (const Token& candidate : kUploadsDownloads.tokens)
      if (text.compare(at, 4, candidate.view()) == 0) token = &candidate;
    if (token == nullptr) {
      out += text[at++];
      continue;
    }
    const TopPlace& place =
        (token->ranking == 0 ? leaders.first : leaders.second)[token->place - 1];
    const bool name = token->value == TokenValue::name;
    const int32_t number =
        token->value == TokenValue::count ? place.count : place.kilobytes;
    std::string value = name ? place.name : number > 0 ? std::to_string(number) : "";
    if (name && place.name.empty()) value = rules.vacant;
    const char before = out.empty() ? '\0' : out.back();
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    auto capital = [](char c) { return c >= 'A' && c <= 'Z'; };
    if (name && !value.empty() &&
        (before == '\x1b' || (before == '|' && value.size() > 1 &&
                              ((digit(value[0]) && digit(value[1])) ||
                               (capital(value[0]) && capital(value[1]))))))
      value[0] = '?';
    at += 4;
    if (rules.fixed) {
      std::size_t blanks = 0;
      while (at < text.size() && text[at] == ' ') ++blanks, ++at;
      const std::size_t keep = blanks > 0 ? 1 : 0;
      const std::size_t width = 4 + blanks;
      if (value.size() + keep > width) {
        value += std::string(keep, ' ');
      } else if (name) {
        value.resize(width, ' ');
      } else {
        value = std::string(width - value.size() - keep, ' ') + value +
                std::string(keep, ' ');
      }
    }
    out += value;
  }
  return out;
}

TEST(FieldsModel, FillsAsTheManualTells) {
  // Names that hold tokens, blanks, codes' starts and the ends and beginnings of
  // tokens, none of which a one-pass expansion takes for a token.
  Leaders leaders;
  leaders.first = {{{"$UF1", 1, 0},
                    {"", 0, 0},
                    {"$U", 7, 70},
                    {"K3 $", 3, 2147483647},
                    {"N5 x$DN", 2, 0}}};
  leaders.second = {
      {{"F1  ", 5, 1}, {"$$DK2 ", 4, 0}, {"07$UK4", -3, 9}, {"CLyde", 1, 1}, {}}};
  const std::string pieces[] = {
      "$",  "U",    "D",    "N",    "F",    "K",    "1",    "2",     "3",    "4",
      "5",  "$UN1", "$UF1", "$DN2", "$UK3", "$DF1", "x",    " ",     "  ",   "   ",
      "$$", "\n",   "$UN5", "$DK4", "|",    "\x1b", "$DN3", {"", 1}, "$DN4", "|$DN4"};
  const FieldRules rules[] = {
      kFixed, kFixedVacant, kVacant, {true, "$UF2  $DN1"}, FieldRules{}};
  std::mt19937 random(7);
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    const int length = static_cast<int>(random() % 24);
    for (int i = 0; i < length; ++i) text += pieces[random() % std::size(pieces)];
    const FieldRules& rule = rules[random() % std::size(rules)];
    const std::string in_one_pass = expand_in_one_pass(
        text, token_values(LiveSet{&kUploadsDownloads}, leaders, rule), rule);
    ASSERT_EQ(in_one_pass, plain_expansion(text, leaders, rule))
        << text << " with the filler \"" << rule.vacant << "\"";
  }
}

}  // namespace
}  // namespace quorvane
