// The rankings: the ten leading users of each counter, ties in file order, and the
// board's totals, kept as the users are read, so that nothing is held for any other
// user.
#ifndef QUORVANE_USERS_RANKINGS_H_
#define QUORVANE_USERS_RANKINGS_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "users/user_record.h"

namespace quorvane {

// The counter a ranking orders by.
enum class RankingKey { uploads, downloads, calls, posts };
constexpr std::size_t kRankingKeys = 4;
constexpr std::array<RankingKey, kRankingKeys> kAllRankingKeys = {
    RankingKey::uploads, RankingKey::downloads, RankingKey::calls, RankingKey::posts};

// A ranking's key of a record, as a signed number.
int32_t ranking_key(const UserRecord& record, RankingKey key);

// What the rankings know of a user: the name and the six counters. Taken from a record
// of users.dat, or worked out otherwise (what a user did in a period) and offered the
// same way.
struct UserCounters {
  std::string_view name;  // as the board holds it; printed_name when it takes a place
  int32_t uploads = 0;
  int32_t upload_k = 0;
  int32_t downloads = 0;  // the 16-bit counter of a record, widened with its sign
  int32_t download_k = 0;
  int32_t calls = 0;
  int32_t posts = 0;
};

// The name and counters of a converted record; the name points into the record.
UserCounters user_counters(const UserRecord& record);

// A ranking's key of a user.
int32_t ranking_key(const UserCounters& user, RankingKey key);

// The places a report's screens show today, and the places the rankings keep.
constexpr std::size_t kTopPlaces = 5;
constexpr std::size_t kBoardPlaces = 10;

// One place of a ranking, as the screen shows it; empty (no name, numbers 0) when the
// ranking has fewer users.
struct TopPlace {
  std::string name;       // as printed: see printed_name
  int32_t count = 0;      // the ranking's key: files up or down, calls, posts
  int32_t kilobytes = 0;  // upload_k or download_k; 0 for calls and posts
};

using TopFive = std::array<TopPlace, kTopPlaces>;
using TopTen = std::array<TopPlace, kBoardPlaces>;

// The top five of a report's two rankings.
struct Leaders {
  TopFive first;
  TopFive second;
};

// The top ten of one ranking, kept while the users are offered one at a time in file
// order. The result is the first ten of all of them in descending order of the key,
// ties in the order offered.
class PlaceSelection {
 public:
  explicit PlaceSelection(RankingKey key);

  void offer(const UserCounters& user);
  const TopTen& places() const { return places_; }
  // The places, moved out at the end of the pass.
  TopTen take() && { return std::move(places_); }

 private:
  // The ranking's key and kilobytes among a user's counters; no kilobytes for calls
  // and posts.
  int32_t UserCounters::*count_;
  int32_t UserCounters::*kilobytes_;
  TopTen places_;
  std::size_t held_ = 0;
};

// What a ranking's counters add up to over the ranked users. Only values above 0 are
// counted, in 64 bits.
struct RankingTotals {
  int64_t users = 0;      // users whose count is above 0
  int64_t count = 0;      // the sum of the counts
  int64_t kilobytes = 0;  // the sum of the kilobytes; 0 for calls and posts
};

// The board's totals over every user that the rankings rank.
struct BoardTotals {
  std::array<RankingTotals, kRankingKeys> rankings;  // in the order of RankingKey
  int64_t users = 0;                                 // the ranked users

  const RankingTotals& of(RankingKey key) const {
    return rankings[static_cast<std::size_t>(key)];
  }
};

// The ten places of all four rankings and the board's totals.
struct BoardStandings {
  std::array<TopTen, kRankingKeys> places;  // in the order of RankingKey
  BoardTotals totals;

  const TopTen& of(RankingKey key) const { return places[static_cast<std::size_t>(key)]; }
};

// The first five places of a report's two rankings.
Leaders report_leaders(const BoardStandings& standings, RankingKey first,
                       RankingKey second);

// Whether a user whose key is 0 or less takes a place of that ranking: in the board's
// all-time rankings it does; in a period's, a counter without activity is not ranked.
enum class QuietUsers { ranked, not_ranked };

// The standings, kept while the ranked users are offered one at a time in file order.
class StandingsTally {
 public:
  explicit StandingsTally(QuietUsers quiet = QuietUsers::ranked) : quiet_(quiet) {}
  void offer(const UserCounters& user);
  // The places and totals of the users offered, moved out at the end of the pass.
  BoardStandings standings() &&;

 private:
  std::array<PlaceSelection, kRankingKeys> selections_ = {
      PlaceSelection(RankingKey::uploads), PlaceSelection(RankingKey::downloads),
      PlaceSelection(RankingKey::calls), PlaceSelection(RankingKey::posts)};
  BoardTotals totals_;
  QuietUsers quiet_;
};

}  // namespace quorvane

#endif  // QUORVANE_USERS_RANKINGS_H_
