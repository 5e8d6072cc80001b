// What history.dat keeps between runs: the users it follows and, for each period kind
// in use, the period it covers, its baseline and the last finished period's standings.
#ifndef QUORVANE_HISTORY_HISTORY_H_
#define QUORVANE_HISTORY_HISTORY_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/date.h"
#include "history/calendar.h"
#include "history/counters.h"
#include "history/followed_users.h"

namespace quorvane {

// One place of a finished period's ranking as its LAST bulletin shows it: the name (empty
// for a vacant place) and its numbers (a count and kilobytes, say).
struct KeptPlace {
  std::string name;
  std::vector<int64_t> numbers;

  friend bool operator==(const KeptPlace&, const KeptPlace&) = default;
};

struct KeptRanking {
  std::vector<KeptPlace> places;

  friend bool operator==(const KeptRanking&, const KeptRanking&) = default;
};

// The places and totals of a finished period, as the rankings chose them at the
// roll-over; their shape is the rankings' business.
struct Standings {
  std::vector<KeptRanking> rankings;
  std::vector<int64_t> totals;

  friend bool operator==(const Standings&, const Standings&) = default;
};

// A period that has ended: the first and last day that its numbers cover.
struct FinishedPeriod {
  Date first_day;
  Date last_day;
  Standings standings;

  friend bool operator==(const FinishedPeriod&, const FinishedPeriod&) = default;
};

struct PeriodHistory {
  PeriodKind kind = PeriodKind::week;
  Period period;                        // the period that the baseline belongs to
  Date baseline_day;                    // the day of the run that took the baseline
  std::vector<Counters> baseline = {};  // one per followed user
  std::optional<FinishedPeriod> finished = {};
  // The day of the last run whose config.cfg showed the kind: from the baseline's day
  // to the period's last. A kind that no line shows is kept for a while from then on.
  Date last_run = {};

  friend bool operator==(const PeriodHistory&, const PeriodHistory&) = default;
};

struct History {
  // The board it was taken on: its folder as config.cfg's PATH named it; none in a
  // history of the first release, which did not keep it.
  std::optional<std::string> board;
  FollowedUsers users;
  std::vector<PeriodHistory> periods;  // each kind at most once

  friend bool operator==(const History&, const History&) = default;
};

}  // namespace quorvane

#endif  // QUORVANE_HISTORY_HISTORY_H_
