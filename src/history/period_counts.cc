// What each of this run's users did in a period.
#include "history/period_counts.h"

#include <algorithm>
#include <cassert>

namespace quorvane {
namespace {

// The highest current value of each counter among the records that share a name.
Counters highest(const BoardRecords& board, const SharedName& shared) {
  // Starts from a record's own values, not from zeros: counters can be negative, and a zero would
  // then win wrongly. The list of users must not be empty.
  Counters top = board.counters[shared.users.front()];
  for (uint32_t user : shared.users)
    for (std::size_t i = 0; i < kCounterCount; ++i)
      top[i] = std::max(top[i], board.counters[user][i]);
  return top;
}

void set_shared(std::vector<Counters>& baselines, const BoardRecords& board,
                const Following& following) {
  for (const SharedName& shared : following.shared) {
    const Counters top = highest(board, shared);
    for (uint32_t user : shared.users) baselines[user] = top;
  }
}

// The baseline from this run on: each counter that was reset takes its current value.
Counters stepped(const Counters& baseline, const Counters& now) {
  Counters next;
  for (std::size_t i = 0; i < kCounterCount; ++i)
    next[i] = step_counter(static_cast<Counter>(i), baseline[i], now[i]).baseline;
  return next;
}

}  // namespace

std::vector<Counters> measured_baselines(std::vector<Counters> kept,
                                         const BoardRecords& board,
                                         const Following& following) {
  // There must be one entry for each board user, since the loop below indexes `followed` by board
  // user.
  assert(following.followed.size() == board.size());
  std::vector<Counters> baselines(board.size(), Counters{});
  for (std::size_t user = 0; user < board.size(); ++user) {
    const uint32_t followed = following.followed[user];
    // Only values below kSharedName are indexes into `kept`; for the others the baseline stays 0
    // for now.
    if (followed < kSharedName) baselines[user] = kept[followed];
  }
  for (const RenameCandidate& rename : following.renames) {
    const Counters& old = kept[rename.followed];
    // With any counter reset against the old record, the user is taken for a newcomer and stays at
    // 0: calls of 30 then 3 count as 3.
    if (none_reset(old, board.counters[rename.user])) baselines[rename.user] = old;
  }
  // Comes after the renames so that an inherited baseline is stepped too. Kept uploads of 10
  // against 2 now give a baseline of 2.
  for (std::size_t user = 0; user < board.size(); ++user)
    baselines[user] = stepped(baselines[user], board.counters[user]);
  kept = {};
  // Has to follow the stepping: a shared baseline of 11 stepped against a record that stands at 1
  // would fall back to 1, and the records would no longer agree.
  set_shared(baselines, board, following);
  return baselines;
}

std::vector<Counters> starting_baselines(const BoardRecords& board,
                                         const Following& following,
                                         std::vector<Counters> reuse) {
  reuse.assign(board.counters.begin(), board.counters.end());
  set_shared(reuse, board, following);
  return reuse;
}

void PeriodUsers::for_each(const std::function<void(const PeriodUser&)>& visit) const {
  for (std::size_t user = 0; user < board.size(); ++user) {
    if (!board.ranked[user] || following.followed[user] == kSharedName) continue;
    PeriodUser period{board.users.name(user), board.users.position(user), {}};
    bool active = false;
    for (std::size_t i = 0; i < kCounterCount; ++i) {
      period.counts[i] = step_counter(static_cast<Counter>(i), baselines[user][i],
                                      board.counters[user][i])
                             .difference;
      // One counter above 0 is enough to show the user, with the others at 0.
      active = active || period.counts[i] > 0;
    }
    if (active) visit(period);
  }
}

}  // namespace quorvane
