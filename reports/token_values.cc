// Reading a token's four characters, and the values of the live tokens.
#include "reports/token_values.h"

#include "base/ascii.h"

namespace quorvane {

// Reads four characters as a token and finds the value of those a report's table holds.
// read_token_name judges the form alone, so "$UN0" is read as place 10; LiveSet::index_of then
// turns it away, and the function that token_values returns gives no value for it.
std::optional<TokenName> read_token_name(std::string_view text) {
  if (text.size() < kTokenWidth || text[0] != '$' || !is_ascii_upper(text[1]) ||
      !is_ascii_upper(text[2]))
    return std::nullopt;
  TokenName token{{text[0], text[1], text[2], text[3]}, TokenKind::place, 0};
  const char fourth = text[3];
  if (fourth >= '1' && fourth <= '9') {
    token.place = static_cast<uint8_t>(fourth - '0');
  } else if (fourth == '0') {
    token.place = 10;
  } else if (fourth == 'T') {
    // The words first: "$DAT" is no total of a counter "DA".
    token.kind = text[1] == 'D' && text[2] == 'A' ? TokenKind::date : TokenKind::total;
  } else if (fourth == 'R' && text[1] == 'U' && text[2] == 'S') {
    token.kind = TokenKind::users;
  } else {
    return std::nullopt;
  }
  return token;
}

int LiveSet::index_of(const TokenName& token) const {
  // find_checked tests nothing itself: a place above 5 or another kind would give a slot that is
  // not the token's own.
  if (token.kind != TokenKind::place || token.place > kTopPlaces) return -1;
  return report->lookup->find_checked(token.view());
}

std::string_view place_value(const Token& token, const Leaders& leaders,
                             std::string_view vacant, std::string& number) {
  const std::string_view value = value_text(token, leaders, number);
  // Only an empty name gets the filler; a number that prints as nothing stays empty.
  if (token.value == TokenValue::name && value.empty()) return vacant;
  return value;
}

TokenValues token_values(const LiveSet& live, const Leaders& leaders,
                         const FieldRules& rules) {
  // The leaders and rules are held by reference and must outlive the returned function. The text
  // of a number lies in its own buffer, which the next number overwrites.
  return [live, &leaders, &rules, number = std::string()](
             const TokenName& name) mutable -> std::optional<TokenFill> {
    const int index = live.index_of(name);
    if (index < 0) return std::nullopt;
    const Token& token = live.report->tokens[static_cast<std::size_t>(index)];
    return TokenFill{
        place_value(token, leaders, rules.vacant, number),
        token.value == TokenValue::name ? ValueKind::name : ValueKind::number};
  };
}

}  // namespace quorvane
