// Following this run's users into a baseline's: by name, then by position for renames.
#include "history/following.h"

#include <algorithm>
#include <numeric>
#include <string_view>

#include "base/ascii.h"

namespace quorvane {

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

namespace {

// Adds to `following` the name that the board users `users` (in file order) share.
void add_shared(Following& following, const FollowedUsers& board,
                const std::vector<uint32_t>& users) {
  SharedName shared{std::string(board.name(users.front())), {}, users};
  for (uint32_t user : users) {
    following.followed[user] = kSharedName;
    shared.positions.push_back(board.position(user));
  }
  following.shared.push_back(std::move(shared));
}

}  // namespace

Following follow_users(const FollowedUsers& baseline, const FollowedUsers& board) {
  Following following;
  following.followed.assign(board.size(), kNewName);
  // How many records hold each baseline user's name: 0, 1, or 2 for more.
  std::vector<uint8_t> records(baseline.size(), 0);
  // The board users whose name is in no baseline, in file order.
  std::vector<uint32_t> unfollowed;
  {
    const std::vector<uint32_t> order = users_by_name(baseline);
    for (uint32_t user = 0; user < board.size(); ++user) {
      const std::string_view name = board.name(user);
      const auto found =
          std::lower_bound(order.begin(), order.end(), name,
                           [&baseline](uint32_t kept, std::string_view name) {
                             return compare_ignoring_case(baseline.name(kept), name) < 0;
                           });
      if (found != order.end() &&
          compare_ignoring_case(baseline.name(*found), name) == 0) {
        following.followed[user] = *found;
        if (records[*found] < 2) ++records[*found];
      } else {
        unfollowed.push_back(user);
      }
    }
  }
  // Followed names that more than one record holds, gathered by baseline user.
  std::vector<std::pair<uint32_t, uint32_t>> twice;
  for (uint32_t user = 0; user < board.size(); ++user) {
    const uint32_t followed = following.followed[user];
    if (followed < kSharedName && records[followed] == 2)
      twice.push_back({followed, user});
  }
  std::sort(twice.begin(), twice.end());
  for (std::size_t first = 0; first < twice.size();) {
    std::vector<uint32_t> users;
    std::size_t end = first;
    for (; end < twice.size() && twice[end].first == twice[first].first; ++end)
      users.push_back(twice[end].second);
    add_shared(following, board, users);
    first = end;
  }
  // New names that more than one record holds.
  std::sort(unfollowed.begin(), unfollowed.end(), [&board](uint32_t a, uint32_t b) {
    const int order = compare_ignoring_case(board.name(a), board.name(b));
    return order != 0 ? order < 0 : a < b;
  });
  for (std::size_t first = 0; first < unfollowed.size();) {
    std::size_t end = first + 1;
    while (end < unfollowed.size() &&
           compare_ignoring_case(board.name(unfollowed[end]),
                                 board.name(unfollowed[first])) == 0)
      ++end;
    if (end - first > 1)
      add_shared(
          following, board,
          std::vector<uint32_t>(unfollowed.begin() + first, unfollowed.begin() + end));
    first = end;
  }
  std::sort(following.shared.begin(), following.shared.end(),
            [](const SharedName& a, const SharedName& b) {
              return a.positions.front() < b.positions.front();
            });
  // Renames: a new name at the position of a baseline user whose name has gone. Both
  // lists are in file order, so one walk finds each position.
  std::size_t at = 0;
  for (uint32_t user = 0; user < board.size(); ++user) {
    if (following.followed[user] != kNewName) continue;
    const uint32_t position = board.position(user);
    while (at < baseline.size() && baseline.position(at) < position) ++at;
    if (at < baseline.size() && baseline.position(at) == position && records[at] == 0)
      following.renames.push_back({user, static_cast<uint32_t>(at)});
  }
  following.gone =
      static_cast<std::size_t>(std::count(records.begin(), records.end(), 0));
  return following;
}

}  // namespace quorvane
