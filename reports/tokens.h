// The tokens of the two templates and their expansion with the leaders of two rankings.
#ifndef QUORVANE_REPORTS_TOKENS_H_
#define QUORVANE_REPORTS_TOKENS_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "users/rankings.h"
#include "users/user_record.h"

namespace quorvane {

// What a token shows of its place: the name, the ranking's key or its second number.
enum class TokenValue { name, key, second_number };

struct Token {
  std::string text;  // "$UN1": dollar, ranking letter, value letter, place digit
  int ranking;       // 0 for the report's first ranking, 1 for its second
  int place;         // 1 to 5
  TokenValue value;
};

// The tokens of each template, in the order they are replaced.
const std::vector<Token>& topud_tokens();
const std::vector<Token>& toppc_tokens();

// Report 1 (uploads, downloads) or report 2 (calls, posts): its token table and the
// keys of its two rankings.
struct TokenReport {
  const std::vector<Token>& tokens;
  RankingKey first;
  RankingKey second;
};
TokenReport token_report(int report);

// One of the first five places of a ranking; empty when the ranking is shorter.
struct TopPlace {
  std::string name;
  int32_t key = 0;
  int32_t second_number = 0;  // upload_k or download_k
};

constexpr int kTopPlaces = 5;
using TopFive = std::array<TopPlace, kTopPlaces>;

// Copies the first five entries of a ranking by `key`.
TopFive top_five(const UserList& ranking, RankingKey key);

// A number as "%i" writes it when it is above 0, else the empty text.
std::string number_text(int32_t number);

// One replacement that an expansion made, in the order it made them.
struct Replacement {
  std::size_t token;   // index in the report's token table
  std::size_t at;      // where the four characters stood in the text at that moment
  std::size_t length;  // the length of the value text put in their place
};

// Replaces the first occurrence of each of the report's tokens in one chunk of
// template text, with the leaders of the report's two rankings. Tells what it
// replaced when `replacements` is given.
std::string expand_chunk(std::string_view chunk, int report,
                         const UserList& first_ranking, const UserList& second_ranking,
                         std::vector<Replacement>* replacements = nullptr);

}  // namespace quorvane

#endif  // QUORVANE_REPORTS_TOKENS_H_
