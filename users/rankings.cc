// Choosing the five leaders of a ranking as the users are read.
#include "users/rankings.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace quorvane {

int32_t ranking_key(const UserRecord& record, RankingKey key) {
  switch (key) {
    case RankingKey::uploads:
      return uploads(record);
    case RankingKey::downloads:
      return downloads(record);
    case RankingKey::calls:
      return calls(record);
    case RankingKey::posts:
      return posts(record);
  }
  return 0;
}

void TopFiveSelection::offer(const UserRecord& record) {
  const int32_t count = ranking_key(record, key_);
  // A full five takes only a user whose key is greater than the fifth's: an equal key
  // stays behind those offered before it.
  if (held_ == kTopPlaces && count <= places_[kTopPlaces - 1].count) return;
  std::size_t at = 0;
  while (at < held_ && places_[at].count >= count) ++at;
  const std::size_t last = held_ < kTopPlaces ? held_++ : kTopPlaces - 1;
  for (std::size_t i = last; i > at; --i) places_[i] = std::move(places_[i - 1]);
  TopPlace& place = places_[at];
  place.name = printed_name(user_name(record));
  place.count = count;
  place.kilobytes = key_ == RankingKey::uploads     ? upload_k(record)
                    : key_ == RankingKey::downloads ? download_k(record)
                                                    : 0;
  // The held places stay in descending order of their keys.
  assert(held_ <= kTopPlaces);
  assert(std::is_sorted(
      places_.begin(), places_.begin() + held_,
      [](const TopPlace& a, const TopPlace& b) { return a.count > b.count; }));
}

}  // namespace quorvane
