// The texts that take the place of a report's tokens.
#include "templates/tokens.h"

namespace quorvane {

std::string_view value_text(const Token& token, const Leaders& leaders,
                            const NumberStyle& style, std::string& number) {
  // `place` counts from 1: "$DK3" has ranking 1 and place 3, so it reads leaders.second[2].
  const TopPlace& place =
      (token.ranking == 0 ? leaders.first : leaders.second)[token.place - 1];
  switch (token.value) {
    case TokenValue::name:
      // This view points into `leaders` and leaves `number` untouched; the numbers below are views
      // of `number`.
      return place.name;
    case TokenValue::count:
      number = count_text(place.count, style);
      return number;
    case TokenValue::kilobytes:
      number = kilobytes_text(place.kilobytes, style);
      return number;
  }
  return {};
}

}  // namespace quorvane
