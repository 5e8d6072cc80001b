// The rankings: the five leading users of one counter, ties in file order, chosen as
// the users are read, so that nothing is held for any other user.
#ifndef QUORVANE_USERS_RANKINGS_H_
#define QUORVANE_USERS_RANKINGS_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "users/user_record.h"

namespace quorvane {

// The counter a ranking orders by.
enum class RankingKey { uploads, downloads, calls, posts };

// A ranking's key of a record, as a signed number.
int32_t ranking_key(const UserRecord& record, RankingKey key);

constexpr std::size_t kTopPlaces = 5;

// One of the first five places of a ranking, as the screen shows it; empty (no name,
// numbers 0) when the ranking has fewer users.
struct TopPlace {
  std::string name;       // as printed: see printed_name
  int32_t count = 0;      // the ranking's key: files up or down, calls, posts
  int32_t kilobytes = 0;  // upload_k or download_k; 0 for calls and posts
};

using TopFive = std::array<TopPlace, kTopPlaces>;

// The top five of a report's two rankings.
struct Leaders {
  TopFive first;
  TopFive second;
};

// The top five of one ranking, kept while the eligible users are offered one at a time
// in file order. The result is the first five of all of them in descending order of
// the key, ties in the order offered.
class TopFiveSelection {
 public:
  explicit TopFiveSelection(RankingKey key) : key_(key) {}

  void offer(const UserRecord& record);
  const TopFive& places() const { return places_; }

 private:
  RankingKey key_;
  TopFive places_;
  std::size_t held_ = 0;
};

}  // namespace quorvane

#endif  // QUORVANE_USERS_RANKINGS_H_
