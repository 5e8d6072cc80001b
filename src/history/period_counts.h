// What each of this run's users did in a period: the counters now less the baseline
// that the period began with, and the baseline that the period goes on with.
#ifndef QUORVANE_HISTORY_PERIOD_COUNTS_H_
#define QUORVANE_HISTORY_PERIOD_COUNTS_H_

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "history/counters.h"
#include "history/followed_users.h"
#include "history/following.h"

namespace quorvane {

// The baseline of every board user, from the kept baseline (one per baseline user):
// a followed user's own, with each counter that was reset taking its current value; a
// renamed user's old one where none of its counters is below it; 0 for a user who
// joined during the period; for the records that share a name, the highest of their
// current values, so that whichever of them stays on counts nothing twice. The kept
// baseline is given up to keep memory flat.
std::vector<Counters> measured_baselines(std::vector<Counters> kept,
                                         const BoardRecords& board,
                                         const Following& following);

// The baseline that a period begins with at this run: every board user's current
// counters, and for the records that share a name the highest of theirs. Made in the
// room of `reuse`, which it is given up for.
std::vector<Counters> starting_baselines(const BoardRecords& board,
                                         const Following& following,
                                         std::vector<Counters> reuse = {});

// One user's numbers in a period.
struct PeriodUser {
  std::string_view name;
  uint32_t position = 0;
  PeriodCounts counts{};
};

// The users of a period's bulletins: the board users that the rankings rank, whose
// name no other record shares and that have any activity in the period (a counter
// above 0), in file order. A counter of 0 is not ranked.
struct PeriodUsers {
  const BoardRecords& board;
  const Following& following;
  const std::vector<Counters>& baselines;  // one per board user, as measured_baselines

  void for_each(const std::function<void(const PeriodUser&)>& visit) const;
};

}  // namespace quorvane

#endif  // QUORVANE_HISTORY_PERIOD_COUNTS_H_
