// Builds the rankings of a report run from its eligible users.
#include "users/rankings.h"

#include <algorithm>
#include <new>
#include <numeric>

#include "users/user_file.h"

namespace quorvane {

namespace {

// The order in which `insert_ranked`, applied to every record in list order, would
// leave them: a stable sort by descending key gives it without the quadratic walk.
void build_ranking(const UserList& eligible_users, UserList& ranking, RankingKey key) {
  std::vector<int32_t> keys;
  std::vector<std::size_t> order;
  keys.reserve(eligible_users.size());
  order.resize(eligible_users.size());
  for (const UserRecord& record : eligible_users)
    keys.push_back(ranking_key(record, key));
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&keys](std::size_t a, std::size_t b) { return keys[a] > keys[b]; });
  ranking.reserve(eligible_users.size());
  for (std::size_t i : order) ranking.push_back(eligible_users[i]);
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

bool outranks(const UserRecord& record, const UserRecord& listed, RankingKey key) {
  return ranking_key(record, key) > ranking_key(listed, key);
}

void insert_ranked(UserList& ranking, const UserRecord& record, RankingKey key) {
  auto place = std::find_if(
      ranking.begin(), ranking.end(),
      [&](const UserRecord& listed) { return outranks(record, listed, key); });
  try {
    ranking.insert(place, record);
  } catch (const std::bad_alloc&) {
    user_memory_exhausted();
  }
}

void build_rankings(const UserList& eligible_users, UserList& first, RankingKey first_key,
                    UserList& second, RankingKey second_key) {
  try {
    build_ranking(eligible_users, first, first_key);
    build_ranking(eligible_users, second, second_key);
  } catch (const std::bad_alloc&) {
    user_memory_exhausted();
  }
}

}  // namespace quorvane
