// Which of this run's users is which user of a baseline: followed by name, compared as
// the board compares names (A-Z in either case), a rename told by the record's position,
// and the names that two records share.
#ifndef QUORVANE_HISTORY_FOLLOWING_H_
#define QUORVANE_HISTORY_FOLLOWING_H_

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "history/followed_users.h"

namespace quorvane {

// A name that more than one record of users.dat holds: left out of everything the
// period bulletins show, and named by the checker.
struct SharedName {
  std::string name;                 // as the first of its records has it
  std::vector<uint32_t> positions;  // of every record that holds it, in file order
  std::vector<uint32_t> users;      // the same records as board users
};

// A board user whose name is in no baseline, at the position of a baseline user whose
// name is no longer on the board: that user renamed, where its counters say so.
struct RenameCandidate {
  uint32_t user;      // the board user
  uint32_t followed;  // the baseline user
};

// Markers of `Following::followed`.
constexpr uint32_t kNewName = std::numeric_limits<uint32_t>::max();
constexpr uint32_t kSharedName = kNewName - 1;

struct Following {
  // For each board user: the baseline user of its name; kNewName when the baseline has
  // no such name (a new user, or a rename candidate); kSharedName when another record
  // shares the name.
  std::vector<uint32_t> followed;
  std::vector<RenameCandidate> renames;  // in file order
  std::vector<SharedName> shared;        // in the file order of their first records
  // The baseline users whose name no record holds: gone from the board, or renamed (a
  // rename is told by a position alone, which any other board's records also have).
  std::size_t gone = 0;
};

// The users' indexes in the order of their names as compare_ignoring_case orders
// them; equal names in file order.
std::vector<uint32_t> users_by_name(const FollowedUsers& users);

// Follows the board's users into the baseline's. Both are in file order.
Following follow_users(const FollowedUsers& baseline, const FollowedUsers& board);

}  // namespace quorvane

#endif  // QUORVANE_HISTORY_FOLLOWING_H_
