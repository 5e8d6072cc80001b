// Reading a token's four characters, and the values of the live tokens.
#include "templates/token_values.h"

#include "base/ascii.h"

namespace quorvane {

// Reads only the first four characters, so `text` may run on past the token. A result does not
// mean that the letters name a counter: "$XY3" and "$XYT" are read as well, and it is
// LiveSet::kind_of that turns them away.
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
  } else if (fourth == 'G' && text[1] == 'B' && text[2] == 'E') {
    token.kind = TokenKind::begin;
  } else if (fourth == 'D' && text[1] == 'E' && text[2] == 'N') {
    token.kind = TokenKind::end;
  } else {
    return std::nullopt;
  }
  return token;
}

int LiveSet::index_of(const TokenName& token) const {
  // find_checked does not test its argument, so this test must come first. Unchecked, "$UN7" would
  // land in the slot of "$UO2", and "$ZZ9" at slot 3383, past the table's 3380 entries.
  if (report == nullptr || token.kind != TokenKind::place || token.place > kTopPlaces)
    return -1;
  return report->lookup->find_checked(token.view());
}

std::optional<ValueKind> LiveSet::kind_of(const TokenName& token) const {
  // `full` decides, not `report`: a stock template with fixed fields has both, and
  // kBulletinLiveSet has no report to look in.
  if (!full) {
    const int index = index_of(token);
    if (index < 0) return std::nullopt;
    return report->tokens[static_cast<std::size_t>(index)].value == TokenValue::name
               ? ValueKind::name
               : ValueKind::number;
  }
  switch (token.kind) {
    case TokenKind::users:
      return ValueKind::number;
    case TokenKind::date:
    case TokenKind::begin:
    case TokenKind::end:
      return ValueKind::text;
    case TokenKind::total:
      // read_token_name takes any two capitals before a T, so "$XYT" gets this far and is refused
      // here. A total is a number even for a name counter: "$UNT" is a number where "$UN1" is a
      // name.
      if (counter_of(token.text[1], token.text[2]) == nullptr) return std::nullopt;
      return ValueKind::number;
    case TokenKind::place:
      break;
  }
  const CounterLetters* counter = counter_of(token.text[1], token.text[2]);
  if (counter == nullptr) return std::nullopt;
  return counter->shows == TokenValue::name ? ValueKind::name : ValueKind::number;
}

LiveSet stock_live_set(const ReportDescriptor& report, bool fixed_fields) {
  return {&report, fixed_fields};
}

std::string_view place_value(const Token& token, const Leaders& leaders,
                             std::string_view vacant, const NumberStyle& style,
                             std::string& number) {
  const std::string_view value = value_text(token, leaders, style, number);
  // The filler goes to name tokens alone; a number token of an empty place keeps what value_text
  // gave.
  if (token.value == TokenValue::name && value.empty()) return vacant;
  return value;
}

TokenValues token_values(const LiveSet& live, const Leaders& leaders,
                         const FieldRules& rules) {
  // `number` lives in the lookup itself because the returned view may point into it. The next
  // number asked for overwrites that text, so a caller must use or copy a fill before asking
  // again.
  return [live, &leaders, &rules, number = std::string()](
             const TokenName& name) mutable -> std::optional<TokenFill> {
    const int index = live.index_of(name);
    // index_of knows the report's table only, so even with a full set "$USR", the totals and
    // places 6 to 10 find nothing here; full_token_values answers those.
    if (index < 0) return std::nullopt;
    const Token& token = live.report->tokens[static_cast<std::size_t>(index)];
    return TokenFill{
        place_value(token, leaders, rules.vacant, rules.numbers, number),
        token.value == TokenValue::name ? ValueKind::name : ValueKind::number};
  };
}

namespace {

// The text of a full set's token from the content, a number written into `number`.
std::string_view full_value(const TokenName& name, const BulletinContent& content,
                            const FieldRules& rules, std::string& number) {
  const BoardTotals& totals = content.standings.totals;
  // Assigning to the caller's `number` and returning it gives a view of a string that outlives
  // this call; a view of count_text's own result would dangle.
  if (name.kind == TokenKind::users)
    return number = count_text(totals.users, rules.numbers);
  if (name.kind == TokenKind::date) return content.date;
  if (name.kind == TokenKind::begin) return content.begin;
  if (name.kind == TokenKind::end) return content.end;
  // Dereferenced untested, so the caller must have had the name accepted by kind_of. The four
  // words have to be dealt with before this, since pairs such as "US" and "DA" are no counters and
  // would give a null pointer.
  const CounterLetters& counter = *counter_of(name.text[1], name.text[2]);
  if (name.kind == TokenKind::total) {
    const RankingTotals& sums = totals.of(counter.key);
    switch (counter.shows) {
      case TokenValue::name:
        return number = count_text(sums.users, rules.numbers);
      case TokenValue::count:
        return number = count_text(sums.count, rules.numbers);
      case TokenValue::kilobytes:
        return number = kilobytes_text(sums.kilobytes, rules.numbers);
    }
  }
  // Places count from 1 and entries from 0: "$UN0" has place 10 and reads entry 9.
  const TopPlace& place = content.standings.of(counter.key)[name.place - 1];
  switch (counter.shows) {
    case TokenValue::name:
      if (place.name.empty()) return rules.vacant;
      return place.name;
    case TokenValue::count:
      return number = count_text(place.count, rules.numbers);
    case TokenValue::kilobytes:
      return number = kilobytes_text(place.kilobytes, rules.numbers);
  }
  return {};
}

}  // namespace

TokenValues full_token_values(const BulletinContent& content, const FieldRules& rules) {
  return [&content, &rules, number = std::string()](
             const TokenName& name) mutable -> std::optional<TokenFill> {
    // Must come before full_value, which relies on the name being a live one.
    const std::optional<ValueKind> kind = kBulletinLiveSet.kind_of(name);
    if (!kind) return std::nullopt;
    return TokenFill{full_value(name, content, rules, number), *kind};
  };
}

}  // namespace quorvane
