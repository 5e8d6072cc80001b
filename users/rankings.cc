// Builds the rankings of a report run from its eligible users.
#include "users/rankings.h"

#include <algorithm>
#include <new>
#include <numeric>

#include "users/user_file.h"

namespace quorvane {

namespace {

// A record goes in front of the first listed entry whose key is smaller, or at the end,
// when the records are inserted one at a time in list order: a stable sort by
// descending key gives that order without the quadratic walk.
UserList ranked_by(const UserList& eligible_users, RankingKey key) {
  std::vector<int32_t> keys;
  keys.reserve(eligible_users.size());
  for (const UserRecord& record : eligible_users)
    keys.push_back(ranking_key(record, key));
  std::vector<std::size_t> order(eligible_users.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&keys](std::size_t a, std::size_t b) { return keys[a] > keys[b]; });
  UserList ranking;
  ranking.reserve(eligible_users.size());
  for (std::size_t i : order) ranking.push_back(eligible_users[i]);
  return ranking;
}

}  // namespace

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

bool build_rankings(const UserList& eligible_users, RankingKey first_key,
                    RankingKey second_key, Rankings* rankings, Error* error) {
  try {
    rankings->first = ranked_by(eligible_users, first_key);
    rankings->second = ranked_by(eligible_users, second_key);
    return true;
  } catch (const std::bad_alloc&) {
    *error = user_memory_error();
    return false;
  }
}

}  // namespace quorvane
