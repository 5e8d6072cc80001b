// The users that the period lists follow, held compactly.
#include "history/followed_users.h"

#include <algorithm>
#include <cassert>

namespace quorvane {

// Packs the names end to end in one string, with each name's end and position in vectors that
// share the user's index. A name starts where the one before it ends: "Ann" and "Bo" are kept as
// "AnnBo" with ends 3 and 5. BoardRecords adds counters and ranking marks under the same index, so
// its lists must grow together. Views from name() point into the string and do not outlast a
// change to it.
void FollowedUsers::reserve(std::size_t users, std::size_t name_bytes) {
  names_.reserve(name_bytes);
  name_ends_.reserve(users);
  positions_.reserve(users);
}

void FollowedUsers::add(std::string_view name, uint32_t position) {
  assert(positions_.empty() || position > positions_.back());
  names_.append(name);
  name_ends_.push_back(static_cast<uint32_t>(names_.size()));
  positions_.push_back(position);
}

std::string_view FollowedUsers::name(std::size_t user) const {
  const uint32_t begin = user == 0 ? 0 : name_ends_[user - 1];
  return std::string_view(names_).substr(begin, name_ends_[user] - begin);
}

void FollowedUsers::clear() {
  // Moved from, and not assigned to: assigning an empty text keeps the room it had.
  FollowedUsers gone = std::move(*this);
  *this = FollowedUsers();
}

// Compacts all three lists in place; `keep` needs an entry for every user. Keeping the first and
// third of "Ann", "Bo", "Cy" leaves "AnnCy" with ends 3 and 5.
void FollowedUsers::keep_only(const std::vector<bool>& keep) {
  std::size_t kept = 0, kept_bytes = 0, begin = 0;
  for (std::size_t user = 0; user < size(); ++user) {
    const std::size_t end = name_ends_[user];
    if (keep[user]) {
      // Forward, over bytes already copied from or never needed again.
      std::copy(names_.begin() + begin, names_.begin() + end,
                names_.begin() + kept_bytes);
      kept_bytes += end - begin;
      name_ends_[kept] = static_cast<uint32_t>(kept_bytes);
      positions_[kept] = positions_[user];
      ++kept;
    }
    // Carried over from the old end, since name_ends_ may already hold the compacted value there.
    begin = end;
  }
  names_.resize(kept_bytes);
  name_ends_.resize(kept);
  positions_.resize(kept);
}

void BoardRecords::reserve(std::size_t records, std::size_t name_bytes) {
  users.reserve(records, name_bytes);
  counters.reserve(records);
  ranked.reserve(records);
}

void BoardRecords::add(uint32_t position, std::string_view name, const Counters& now,
                       bool is_ranked) {
  users.add(name, position);
  counters.push_back(now);
  ranked.push_back(is_ranked);
}

}  // namespace quorvane
