// Token tables and the expansion of one chunk of a template.
#include "reports/tokens.h"

#include <algorithm>

namespace quorvane {

namespace {

struct RankingTokens {
  char letter;
  std::string_view value_letters;  // name first, then the key, then the second number
};

// For each ranking in turn and each place 1 to 5: one token per value letter.
std::vector<Token> make_tokens(RankingTokens first, RankingTokens second) {
  std::vector<Token> tokens;
  const RankingTokens rankings[] = {first, second};
  for (int r = 0; r < 2; ++r) {
    for (int place = 1; place <= kTopPlaces; ++place) {
      constexpr TokenValue kValues[] = {TokenValue::name, TokenValue::key,
                                        TokenValue::second_number};
      for (std::size_t v = 0; v < rankings[r].value_letters.size(); ++v) {
        std::string text = {'$', rankings[r].letter, rankings[r].value_letters[v],
                            static_cast<char>('0' + place)};
        tokens.push_back(Token{text, r, place, kValues[v]});
      }
    }
  }
  return tokens;
}

std::string_view value_text(const TopPlace& place, TokenValue value,
                            std::string& number) {
  switch (value) {
    case TokenValue::name:
      return place.name;
    case TokenValue::key:
      number = number_text(place.key);
      return number;
    case TokenValue::second_number:
      number = number_text(place.second_number);
      return number;
  }
  return {};
}

}  // namespace

const std::vector<Token>& topud_tokens() {
  static const std::vector<Token> tokens = make_tokens({'U', "NFK"}, {'D', "NFK"});
  return tokens;
}

const std::vector<Token>& toppc_tokens() {
  static const std::vector<Token> tokens = make_tokens({'C', "NA"}, {'P', "NO"});
  return tokens;
}

TokenReport token_report(int report) {
  if (report == 1) return {topud_tokens(), RankingKey::uploads, RankingKey::downloads};
  return {toppc_tokens(), RankingKey::calls, RankingKey::posts};
}

TopFive top_five(const UserList& ranking, RankingKey key) {
  TopFive places;
  std::size_t count = std::min(ranking.size(), places.size());
  for (std::size_t i = 0; i < count; ++i) {
    const UserRecord& entry = ranking[i];
    places[i].name = std::string(user_name(entry));
    places[i].key = ranking_key(entry, key);
    if (key == RankingKey::uploads) places[i].second_number = upload_k(entry);
    if (key == RankingKey::downloads) places[i].second_number = download_k(entry);
  }
  return places;
}

std::string number_text(int32_t number) {
  return number > 0 ? std::to_string(number) : std::string();
}

std::string expand_chunk(std::string_view chunk, int report,
                         const UserList& first_ranking, const UserList& second_ranking,
                         std::vector<Replacement>* replacements) {
  if (chunk.find('$') == std::string_view::npos) return std::string(chunk);
  const TokenReport table = token_report(report);
  const TopFive places[] = {top_five(first_ranking, table.first),
                            top_five(second_ranking, table.second)};
  std::string text(chunk);
  std::string number;
  for (std::size_t i = 0; i < table.tokens.size(); ++i) {
    const Token& token = table.tokens[i];
    std::size_t at = text.find(token.text);
    if (at == std::string::npos) continue;
    const TopPlace& place = places[token.ranking][token.place - 1];
    std::string_view value = value_text(place, token.value, number);
    if (replacements != nullptr) replacements->push_back({i, at, value.size()});
    text.replace(at, token.text.size(), value);
  }
  return text;
}

}  // namespace quorvane
