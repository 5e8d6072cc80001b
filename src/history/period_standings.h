// A period's places and totals, as the stock rankings choose them from what each user
// did in the period, and as history.dat keeps a finished period's for its LAST bulletin.
#ifndef QUORVANE_HISTORY_PERIOD_STANDINGS_H_
#define QUORVANE_HISTORY_PERIOD_STANDINGS_H_

#include "history/history.h"
#include "history/period_counts.h"
#include "users/rankings.h"

namespace quorvane {

// The ten places of the four rankings and the totals of a period's users, with the
// stock rankings' tie rule; a user is ranked only for the counters it did something of,
// so that a quiet period shows vacant places. "$USR": the users with any activity.
BoardStandings period_standings(const PeriodUsers& users);

// The standings as history.dat keeps them, and back: a ranking for each RankingKey in
// its order with its ten places (the name as printed, the count and the kilobytes), and
// the totals (the ranked users, then each ranking's users, count and kilobytes). Kept
// standings of any other shape give what they hold, the rest vacant or 0.
Standings kept_standings(const BoardStandings& standings);
BoardStandings shown_standings(const Standings& kept);

}  // namespace quorvane

#endif  // QUORVANE_HISTORY_PERIOD_STANDINGS_H_
