// Following this run's users into a baseline's: by name, then by position for renames.
#include "history/following.h"

#include <algorithm>
#include <numeric>
#include <string_view>

#include "base/ascii.h"

namespace quorvane {

// Matches the board's users to a baseline's in two steps. Both sides are sorted by name, ignoring
// case, and merged, which gives each board user a baseline index, kSharedName or kNewName. Users
// still new are then looked up by position in the baseline to find renames. Equal names sort by
// index, so users who share a name stay in file order.
std::vector<uint32_t> users_by_name(const FollowedUsers& users) {
  std::vector<uint32_t> order(users.size());
  std::iota(order.begin(), order.end(), 0u);
  // Not stable_sort, which takes a buffer as large again.
  std::sort(order.begin(), order.end(), [&users](uint32_t a, uint32_t b) {
    const int order = compare_ignoring_case(users.name(a), users.name(b));
    return order != 0 ? order < 0 : a < b;
  });
  return order;
}

Following follow_users(const FollowedUsers& baseline, const FollowedUsers& board) {
  Following following;
  following.followed.assign(board.size(), kNewName);
  std::vector<bool> on_board(baseline.size(), false);
  {
    const std::vector<uint32_t> board_order = users_by_name(board);
    const std::vector<uint32_t> baseline_order = users_by_name(baseline);
    std::size_t next_baseline = 0;
    for (std::size_t first = 0; first < board_order.size();) {
      const std::string_view name = board.name(board_order[first]);
      std::size_t end = first + 1;
      while (end < board_order.size() &&
             compare_ignoring_case(board.name(board_order[end]), name) == 0)
        ++end;
      while (next_baseline < baseline_order.size() &&
             compare_ignoring_case(baseline.name(baseline_order[next_baseline]), name) <
                 0)
        ++next_baseline;
      const bool in_baseline =
          next_baseline < baseline_order.size() &&
          compare_ignoring_case(baseline.name(baseline_order[next_baseline]), name) == 0;
      // Marked for a shared name as well, so that this baseline user is not taken for a renamed
      // one below.
      if (in_baseline) on_board[baseline_order[next_baseline]] = true;
      // Nobody who shares a name is followed, even if the baseline has that name, as the name does
      // not tell which user it is.
      if (end - first > 1) {
        SharedName shared{std::string(name), {}, {}};
        for (std::size_t i = first; i < end; ++i) {
          following.followed[board_order[i]] = kSharedName;
          shared.users.push_back(board_order[i]);
          shared.positions.push_back(board.position(board_order[i]));
        }
        following.shared.push_back(std::move(shared));
      } else if (in_baseline) {
        following.followed[board_order[first]] = baseline_order[next_baseline];
      }
      first = end;
    }
  }
  std::sort(following.shared.begin(), following.shared.end(),
            [](const SharedName& a, const SharedName& b) {
              // The groups were found in name order; this puts them in file order. The front
              // position is the lowest of its group.
              return a.positions.front() < b.positions.front();
            });
  // Renames: a new name at the position of a baseline user whose name has gone. Both
  // lists are in file order, so one walk finds each position.
  std::size_t at = 0;
  for (uint32_t user = 0; user < board.size(); ++user) {
    if (following.followed[user] != kNewName) continue;
    const uint32_t position = board.position(user);
    while (at < baseline.size() && baseline.position(at) < position) ++at;
    // If the baseline has "Ann" at position 7 and the board has a new "Beth" there, this is a
    // rename only if no board user is called "Ann". The user's entry in `followed` stays kNewName
    // either way.
    if (at < baseline.size() && baseline.position(at) == position && !on_board[at])
      following.renames.push_back({user, static_cast<uint32_t>(at)});
  }
  return following;
}

}  // namespace quorvane
