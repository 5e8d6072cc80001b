// Choosing the ten leaders of each ranking and adding up the board's totals as the
// users are read.
#include "users/rankings.h"

#include <algorithm>
#include <array>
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

UserCounters user_counters(const UserRecord& record) {
  return {user_name(record),  uploads(record), upload_k(record), downloads(record),
          download_k(record), calls(record),   posts(record)};
}

namespace {

static_assert(static_cast<std::size_t>(RankingKey::uploads) == 0 &&
              static_cast<std::size_t>(RankingKey::downloads) == 1 &&
              static_cast<std::size_t>(RankingKey::calls) == 2 &&
              static_cast<std::size_t>(RankingKey::posts) == 3);

// Where each ranking, in the order of RankingKey, finds its key and its kilobytes.
struct RankingFields {
  int32_t UserCounters::*count;
  int32_t UserCounters::*kilobytes;  // none for calls and posts
};
constexpr std::array<RankingFields, kRankingKeys> kRankingFields = {{
    {&UserCounters::uploads, &UserCounters::upload_k},
    {&UserCounters::downloads, &UserCounters::download_k},
    {&UserCounters::calls, nullptr},
    {&UserCounters::posts, nullptr},
}};

const RankingFields& fields_of(RankingKey key) {
  return kRankingFields[static_cast<std::size_t>(key)];
}

int32_t kilobytes_in(const UserCounters& user, int32_t UserCounters::*kilobytes) {
  return kilobytes != nullptr ? user.*kilobytes : 0;
}

}  // namespace

int32_t ranking_key(const UserCounters& user, RankingKey key) {
  return user.*fields_of(key).count;
}

PlaceSelection::PlaceSelection(RankingKey key)
    : count_(fields_of(key).count), kilobytes_(fields_of(key).kilobytes) {}

void PlaceSelection::offer(const UserCounters& user) {
  const int32_t count = user.*count_;
  // Full places take only a user whose key is greater than the last one's: an equal
  // key stays behind those offered before it.
  if (held_ == kBoardPlaces && count <= places_[kBoardPlaces - 1].count) return;
  std::size_t at = 0;
  while (at < held_ && places_[at].count >= count) ++at;
  const std::size_t last = held_ < kBoardPlaces ? held_++ : kBoardPlaces - 1;
  // The places from `at` on move down one; the one that drops out, or the first free
  // one, comes to `at` and keeps its room for the name.
  std::rotate(places_.begin() + static_cast<std::ptrdiff_t>(at),
              places_.begin() + static_cast<std::ptrdiff_t>(last),
              places_.begin() + static_cast<std::ptrdiff_t>(last + 1));
  TopPlace& place = places_[at];
  print_name(user.name, place.name);
  place.count = count;
  place.kilobytes = kilobytes_in(user, kilobytes_);
  // The held places stay in descending order of their keys.
  assert(held_ <= kBoardPlaces);
  assert(std::is_sorted(
      places_.begin(), places_.begin() + held_,
      [](const TopPlace& a, const TopPlace& b) { return a.count > b.count; }));
}

Leaders report_leaders(const BoardStandings& standings, RankingKey first,
                       RankingKey second) {
  Leaders leaders;
  const TopTen& first_ten = standings.of(first);
  const TopTen& second_ten = standings.of(second);
  std::copy_n(first_ten.begin(), kTopPlaces, leaders.first.begin());
  std::copy_n(second_ten.begin(), kTopPlaces, leaders.second.begin());
  return leaders;
}

void StandingsTally::offer(const UserCounters& user) {
  ++totals_.users;
  for (std::size_t i = 0; i < kRankingKeys; ++i) {
    const int32_t count = user.*kRankingFields[i].count;
    if (count > 0 || quiet_ == QuietUsers::ranked) selections_[i].offer(user);
    RankingTotals& totals = totals_.rankings[i];
    const int32_t kilobytes = kilobytes_in(user, kRankingFields[i].kilobytes);
    if (count > 0) {
      ++totals.users;
      totals.count += count;
    }
    if (kilobytes > 0) totals.kilobytes += kilobytes;
  }
}

BoardStandings StandingsTally::standings() && {
  BoardStandings standings;
  for (std::size_t i = 0; i < kRankingKeys; ++i)
    standings.places[i] = std::move(selections_[i]).take();
  standings.totals = totals_;
  return standings;
}

}  // namespace quorvane
