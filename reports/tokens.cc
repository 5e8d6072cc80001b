// The top places of a ranking and the texts its tokens stand for.
#include "reports/tokens.h"

#include <algorithm>

namespace quorvane {

TopFive top_five(const UserList& ranking, RankingKey key) {
  TopFive places;
  const std::size_t count = std::min(ranking.size(), places.size());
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

std::string_view value_text(const Token& token, const Leaders& leaders,
                            std::string& number) {
  const TopPlace& place =
      (token.ranking == 0 ? leaders.first : leaders.second)[token.place - 1];
  switch (token.value) {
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

}  // namespace quorvane
