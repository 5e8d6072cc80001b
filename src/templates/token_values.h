// Every token a template may hold, read from its four characters, and the one lookup
// that gives a token its value where the template's expansion replaces it.
#ifndef QUORVANE_TEMPLATES_TOKEN_VALUES_H_
#define QUORVANE_TEMPLATES_TOKEN_VALUES_H_

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "templates/fields.h"
#include "templates/report_descriptor.h"
#include "templates/tokens.h"

namespace quorvane {

// What a token stands for.
enum class TokenKind : uint8_t {
  place,  // a counter's place: "$UN1" to "$UN9", "$UN0" the tenth
  total,  // a counter's total over the board: "$UFT"
  users,  // "$USR": the users that the rankings rank
  date,   // "$DAT": the date of the run
  begin,  // "$BEG": the first day that a period bulletin's numbers cover
  end,    // "$END": the last day
};

// A token as it stands in a template: "$", two capitals and a place (1 to 9, 0 for
// the tenth) or T for the board's total; or one of the words "$USR", "$DAT", "$BEG" and
// "$END".
struct TokenName {
  std::array<char, kTokenWidth> text;
  TokenKind kind;
  uint8_t place;  // 1 to 10 for a place, else 0

  constexpr std::string_view view() const { return {text.data(), text.size()}; }
  // The counter's two letters, for a place or a total.
  constexpr std::string_view letters() const { return {text.data() + 1, 2}; }
};

// The token that the first four characters of `text` are, or nothing.
std::optional<TokenName> read_token_name(std::string_view text);

// How a value sits in its field, and whether it is a caller's name.
enum class ValueKind : uint8_t {
  name,    // a caller's name, or the filler of an empty place: to the left
  text,    // other text, such as a date: to the left
  number,  // to the right
};

// What takes a token's place: its text, valid until the lookup is asked again.
struct TokenFill {
  std::string_view text;
  ValueKind kind;
};

// The value of a token that the expansion replaces; nothing for any other, which the
// expansion copies as it stands.
using TokenValues = std::function<std::optional<TokenFill>(const TokenName& token)>;

// The tokens that a template's expansion replaces: those of its report's own table,
// places 1 to 5, or the full set: every counter of both reports at places 1 to 10 and
// as the board's total, "$USR" and "$DAT".
struct LiveSet {
  const ReportDescriptor* report;  // a stock template's; none for an added bulletin
  bool full = false;

  // The index of the token in the report's table, or -1 for one not live here or not
  // of the table (with the full set, use kind_of).
  int index_of(const TokenName& token) const;
  // How a live token's value sits in its field; nothing for one not live here.
  std::optional<ValueKind> kind_of(const TokenName& token) const;
  bool contains(const TokenName& token) const { return kind_of(token).has_value(); }
};

// The tokens live in a stock template of `report`: the full set with fixed fields,
// else its table.
LiveSet stock_live_set(const ReportDescriptor& report, bool fixed_fields);
// The tokens live in an added bulletin: the full set, FIELDS or not.
inline constexpr LiveSet kBulletinLiveSet{nullptr, true};

// What a screen of the full set is filled from: the places and totals it shows, and
// the dates of its numbers. An all-time bulletin's standings are the board's own.
struct BulletinContent {
  BoardStandings standings;  // the places, the totals and "$USR" (totals.users)
  std::string date;          // "$DAT": the day of the run, as DATES writes it
  // "$BEG" and "$END": the first and last day that a period bulletin's numbers cover,
  // as DATES writes them; empty in an all-time bulletin.
  std::string begin = {};
  std::string end = {};
};

// A place's value for a token of a report's table, a name or a number written into
// `number`. A place without an entry is the one with an empty name, since every user
// that a ranking takes has a name (users.dat's records without one are left out); its
// name token shows the filler `vacant`, if any.
std::string_view place_value(const Token& token, const Leaders& leaders,
                             std::string_view vacant, const NumberStyle& style,
                             std::string& number);

// The live tokens' values: the leaders' names and numbers, an empty place's name as
// `rules` fill it. The lookup refers to `leaders` and `rules`, which must outlive it.
TokenValues token_values(const LiveSet& live, const Leaders& leaders,
                         const FieldRules& rules);

// The values of the full set's tokens, from `content`, filled as `rules` say. The
// lookup refers to `content` and `rules`, which must outlive it.
TokenValues full_token_values(const BulletinContent& content, const FieldRules& rules);

}  // namespace quorvane

#endif  // QUORVANE_TEMPLATES_TOKEN_VALUES_H_
