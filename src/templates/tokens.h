// The tokens of the two templates, and the top places whose names and numbers replace
// them.
#ifndef QUORVANE_TEMPLATES_TOKENS_H_
#define QUORVANE_TEMPLATES_TOKENS_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/ascii.h"
#include "templates/numbers.h"
#include "users/rankings.h"

namespace quorvane {

// What a token shows of its place: the name, the ranking's count (files, calls or
// posts) or the kilobytes of the files.
enum class TokenValue : uint8_t { name, count, kilobytes };

// The characters of a token.
constexpr std::size_t kTokenWidth = 4;

struct Token {
  char text[kTokenWidth];  // "$UN1": dollar, ranking letter, value letter, place digit
  uint8_t ranking;         // 0 for the report's first ranking, 1 for its second
  uint8_t place;           // 1 to 5
  TokenValue value;

  constexpr std::string_view view() const { return {text, sizeof text}; }
};

// The ten counters a token may show: its two letters, the ranking it is of and what
// it shows of a place. The one table of the counters' letters; a ranking's are
// listed in the order of its values: the name's, the count's, then the kilobytes'.
struct CounterLetters {
  char ranking;  // U, D, C or P
  char value;    // N for the name; F, K, A or O for a number
  RankingKey key;
  TokenValue shows;
};
inline constexpr std::array<CounterLetters, 10> kCounterLetters = {{
    {'U', 'N', RankingKey::uploads, TokenValue::name},
    {'U', 'F', RankingKey::uploads, TokenValue::count},
    {'U', 'K', RankingKey::uploads, TokenValue::kilobytes},
    {'D', 'N', RankingKey::downloads, TokenValue::name},
    {'D', 'F', RankingKey::downloads, TokenValue::count},
    {'D', 'K', RankingKey::downloads, TokenValue::kilobytes},
    {'C', 'N', RankingKey::calls, TokenValue::name},
    {'C', 'A', RankingKey::calls, TokenValue::count},
    {'P', 'N', RankingKey::posts, TokenValue::name},
    {'P', 'O', RankingKey::posts, TokenValue::count},
}};

// For every pair of capitals, the index of its counter in kCounterLetters, or -1.
inline constexpr std::array<int8_t, 26 * 26> kCounterIndex = [] {
  std::array<int8_t, 26 * 26> index{};
  for (int8_t& entry : index) entry = -1;
  for (std::size_t i = 0; i < kCounterLetters.size(); ++i)
    index[static_cast<std::size_t>(kCounterLetters[i].ranking - 'A') * 26 +
          static_cast<std::size_t>(kCounterLetters[i].value - 'A')] =
        static_cast<int8_t>(i);
  return index;
}();

// The counter of a token's two letters, or nothing.
constexpr const CounterLetters* counter_of(char ranking, char value) {
  if (!is_ascii_upper(ranking) || !is_ascii_upper(value)) return nullptr;
  const int index = kCounterIndex[static_cast<std::size_t>(ranking - 'A') * 26 +
                                  static_cast<std::size_t>(value - 'A')];
  return index < 0 ? nullptr : &kCounterLetters[static_cast<std::size_t>(index)];
}

// For each of a report's two rankings in turn, and for each place from 1 to 5, one
// token per counter of the ranking, in the order of kCounterLetters.
template <std::size_t N>
constexpr std::array<Token, N> make_tokens(RankingKey first, RankingKey second) {
  std::array<Token, N> tokens{};
  const RankingKey keys[] = {first, second};
  std::size_t n = 0;
  for (uint8_t ranking = 0; ranking < 2; ++ranking) {
    for (uint8_t place = 1; place <= kTopPlaces; ++place) {
      for (const CounterLetters& counter : kCounterLetters) {
        if (counter.key != keys[ranking]) continue;
        tokens[n++] =
            Token{{'$', counter.ranking, counter.value, static_cast<char>('0' + place)},
                  ranking,
                  place,
                  counter.shows};
      }
    }
  }
  return tokens;
}

// The tokens of each template, in the order they are replaced.
inline constexpr auto topud_tokens =
    make_tokens<30>(RankingKey::uploads, RankingKey::downloads);
inline constexpr auto toppc_tokens =
    make_tokens<20>(RankingKey::calls, RankingKey::posts);

// A "$" only at a token's start: two tokens can then never overlap, which the search
// for them and the expansion rely on.
template <std::size_t N>
constexpr bool dollar_only_first(const std::array<Token, N>& tokens) {
  for (const Token& token : tokens)
    for (std::size_t i = 1; i < sizeof token.text; ++i)
      if (token.text[i] == '$') return false;
  return true;
}
static_assert(dollar_only_first(topud_tokens) && dollar_only_first(toppc_tokens));

// Finds a token of a table by its text at once: for every upper-case letter pair and
// place digit, its index in the table, or -1.
class TokenLookup {
 public:
  template <std::size_t N>
  constexpr explicit TokenLookup(const std::array<Token, N>& tokens) : index_{} {
    for (int8_t& entry : index_) entry = -1;
    for (std::size_t i = 0; i < N; ++i)
      index_[slot(tokens[i].view())] = static_cast<int8_t>(i);
  }
  // The index of the token that `four` is, or -1.
  constexpr int find(std::string_view four) const {
    if (four.size() < kTokenWidth || four[0] != '$' || !is_ascii_upper(four[1]) ||
        !is_ascii_upper(four[2]) || four[3] < '1' || four[3] > '5')
      return -1;
    return index_[slot(four)];
  }
  // The same for a text already known to be "$", two capitals and a place digit 1 to 5.
  constexpr int find_checked(std::string_view four) const { return index_[slot(four)]; }

 private:
  // Where a token's index is kept: one slot for every letter pair and place digit.
  static constexpr std::size_t slot(std::string_view four) {
    return (static_cast<std::size_t>(four[1] - 'A') * 26 +
            static_cast<std::size_t>(four[2] - 'A')) *
               kTopPlaces +
           static_cast<std::size_t>(four[3] - '1');
  }
  std::array<int8_t, 26 * 26 * kTopPlaces> index_;
};

inline constexpr TokenLookup topud_lookup{topud_tokens};
inline constexpr TokenLookup toppc_lookup{toppc_tokens};

// The text that takes a token's place: a name as the leaders hold it, or a number
// written into `number` in the screens' style.
std::string_view value_text(const Token& token, const Leaders& leaders,
                            const NumberStyle& style, std::string& number);

}  // namespace quorvane

#endif  // QUORVANE_TEMPLATES_TOKENS_H_
