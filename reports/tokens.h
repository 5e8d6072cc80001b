// The tokens of the two templates, and the top places whose names and numbers replace
// them.
#ifndef QUORVANE_REPORTS_TOKENS_H_
#define QUORVANE_REPORTS_TOKENS_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/ascii.h"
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

// For each of a report's two rankings in turn, and for each place from 1 to 5, one
// token per value letter: the name's first, then the count's, then the kilobytes'.
template <std::size_t N>
constexpr std::array<Token, N> make_tokens(char first_letter,
                                           std::string_view first_values,
                                           char second_letter,
                                           std::string_view second_values) {
  std::array<Token, N> tokens{};
  const char letters[] = {first_letter, second_letter};
  const std::string_view values[] = {first_values, second_values};
  std::size_t n = 0;
  for (uint8_t ranking = 0; ranking < 2; ++ranking) {
    for (uint8_t place = 1; place <= kTopPlaces; ++place) {
      for (std::size_t v = 0; v < values[ranking].size(); ++v) {
        tokens[n++] = Token{
            {'$', letters[ranking], values[ranking][v], static_cast<char>('0' + place)},
            ranking,
            place,
            static_cast<TokenValue>(v)};
      }
    }
  }
  return tokens;
}

// The tokens of each template, in the order they are replaced.
inline constexpr auto topud_tokens = make_tokens<30>('U', "NFK", 'D', "NFK");
inline constexpr auto toppc_tokens = make_tokens<20>('C', "NA", 'P', "NO");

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

// A number as "%i" writes it when it is above 0, else the empty text.
std::string number_text(int32_t number);

// The text that takes a token's place: a name as the leaders hold it, or a number
// written into `number`.
std::string_view value_text(const Token& token, const Leaders& leaders,
                            std::string& number);

}  // namespace quorvane

#endif  // QUORVANE_REPORTS_TOKENS_H_
