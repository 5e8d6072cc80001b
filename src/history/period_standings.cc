// A period's places and totals, and their form in history.dat.
#include "history/period_standings.h"

#include <algorithm>
#include <limits>

#include "history/history_file.h"

namespace quorvane {
namespace {

// A count within what the rankings hold: a period's difference can pass 32 bits only
// from a counter that was negative at its baseline.
int32_t held(int64_t count) {
  // The smaller is taken in 64 bits, before the cast narrows it: 3,000,000,000 becomes
  // 2,147,483,647.
  return static_cast<int32_t>(
      std::min<int64_t>(count, std::numeric_limits<int32_t>::max()));
}

constexpr std::size_t kNumbersAPlace = 2;  // the count and the kilobytes
// The period's users, then three numbers for each ranking: 13 with four rankings.
constexpr std::size_t kTotals = 1 + 3 * kRankingKeys;

}  // namespace

BoardStandings period_standings(const PeriodUsers& users) {
  StandingsTally tally(QuietUsers::not_ranked);
  users.for_each([&tally](const PeriodUser& user) {
    const PeriodCounts& counts = user.counts;
    // The counts are matched by position and share one type: two lines swapped would still
    // compile, and rank users by the wrong counter.
    tally.offer({user.name, held(counts[counter_index(Counter::uploads)]),
                 held(counts[counter_index(Counter::upload_k)]),
                 held(counts[counter_index(Counter::downloads)]),
                 held(counts[counter_index(Counter::download_k)]),
                 held(counts[counter_index(Counter::calls)]),
                 held(counts[counter_index(Counter::posts)])});
  });
  return std::move(tally).standings();
}

Standings kept_standings(const BoardStandings& standings) {
  Standings kept;
  for (const TopTen& places : standings.places) {
    // A ranking is known by its position alone, so one is added even where its places are vacant.
    KeptRanking& ranking = kept.rankings.emplace_back();
    for (const TopPlace& place : places)
      ranking.places.push_back(
          {place.name.substr(0, kLongestName), {place.count, place.kilobytes}});
  }
  // shown_standings reads this order back: after the users at 0, ranking k has its numbers at 1 +
  // 3k, 2 + 3k and 3 + 3k.
  kept.totals.push_back(standings.totals.users);
  for (const RankingTotals& totals : standings.totals.rankings)
    kept.totals.insert(kept.totals.end(), {totals.users, totals.count, totals.kilobytes});
  return kept;
}

BoardStandings shown_standings(const Standings& kept) {
  BoardStandings standings;
  // A place kept with one number, such as {7}, gives 7 for its count and 0 for its kilobytes.
  const auto number = [](const std::vector<int64_t>& numbers, std::size_t at) {
    return at < numbers.size() ? held(numbers[at]) : 0;
  };
  // Bounded by both sides: rankings or places beyond the board's are passed over, and missing ones
  // stay vacant.
  for (std::size_t key = 0; key < kRankingKeys && key < kept.rankings.size(); ++key) {
    const std::vector<KeptPlace>& places = kept.rankings[key].places;
    for (std::size_t at = 0; at < kBoardPlaces && at < places.size(); ++at)
      standings.places[key][at] = {places[at].name, number(places[at].numbers, 0),
                                   number(places[at].numbers, 1)};
  }
  const std::vector<int64_t>& totals = kept.totals;
  // Totals are not put through held: a sum over many users may pass 32 bits.
  const auto total = [&totals](std::size_t at) {
    return at < totals.size() ? totals[at] : 0;
  };
  standings.totals.users = total(0);
  for (std::size_t key = 0; key < kRankingKeys; ++key)
    standings.totals.rankings[key] = {total(1 + 3 * key), total(2 + 3 * key),
                                      total(3 + 3 * key)};
  // Ties what kept_standings writes to the kMost limits, so that a board grown past them stops the
  // build.
  static_assert(kTotals <= kMostTotals && kRankingKeys <= kMostRankings &&
                kBoardPlaces <= kMostPlaces && kNumbersAPlace <= kMostNumbers);
  return standings;
}

}  // namespace quorvane
