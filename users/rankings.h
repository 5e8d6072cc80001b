// The rankings: users in descending order of one counter, ties in file order.
#ifndef QUORVANE_USERS_RANKINGS_H_
#define QUORVANE_USERS_RANKINGS_H_

#include <cstdint>

#include "platform/error.h"
#include "users/user_record.h"

namespace quorvane {

enum class RankingKey { uploads, downloads, calls, posts };

// The key a ranking orders by, as a signed number.
int32_t ranking_key(const UserRecord& record, RankingKey key);

// A report run's two rankings, each holding its own copy of every eligible record.
struct Rankings {
  UserList first;
  UserList second;
};

// Ranks the eligible users by both keys.
bool build_rankings(const UserList& eligible_users, RankingKey first_key,
                    RankingKey second_key, Rankings* rankings, Error* error);

}  // namespace quorvane

#endif  // QUORVANE_USERS_RANKINGS_H_
