// The four rankings: users in descending order of one counter, ties in file order.
#ifndef QUORVANE_USERS_RANKINGS_H_
#define QUORVANE_USERS_RANKINGS_H_

#include <cstdint>

#include "users/user_record.h"

namespace quorvane {

enum class RankingKey { uploads, downloads, calls, posts };

// The key a ranking orders by, as a signed number.
int32_t ranking_key(const UserRecord& record, RankingKey key);

// True when `record` goes in front of `listed` in a ranking by `key`.
bool outranks(const UserRecord& record, const UserRecord& listed, RankingKey key);

// Inserts a copy of `record` in front of the first entry it outranks, or at the end.
void insert_ranked(UserList& ranking, const UserRecord& record, RankingKey key);

// Fills both empty rankings with a copy of every eligible record.
void build_rankings(const UserList& eligible_users, UserList& first, RankingKey first_key,
                    UserList& second, RankingKey second_key);

}  // namespace quorvane

#endif  // QUORVANE_USERS_RANKINGS_H_
