// The texts that take the place of a report's tokens.
#include "reports/tokens.h"

namespace quorvane {

// Turns a token into its text: value_text picks the place and the value, and number_text gives
// nothing for 0 or less.
std::string number_text(int32_t number) {
  return number > 0 ? std::to_string(number) : std::string();
}

std::string_view value_text(const Token& token, const Leaders& leaders,
                            std::string& number) {
  const TopPlace& place =
      (token.ranking == 0 ? leaders.first : leaders.second)[token.place - 1];
  switch (token.value) {
    case TokenValue::name:
      return place.name;
    case TokenValue::count:
      number = number_text(place.count);
      // The view returned points into the caller's string, which must outlive it unchanged.
      return number;
    case TokenValue::kilobytes:
      number = number_text(place.kilobytes);
      return number;
  }
  return {};
}

}  // namespace quorvane
