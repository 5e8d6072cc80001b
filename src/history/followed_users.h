// The users that the period lists follow, by name, each with its record's position in
// users.dat, and this run's users as the caller reads them.
#ifndef QUORVANE_HISTORY_FOLLOWED_USERS_H_
#define QUORVANE_HISTORY_FOLLOWED_USERS_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "history/counters.h"

namespace quorvane {

// The longest name a user has (users.dat's name field).
constexpr std::size_t kLongestName = 30;

// Names and positions in the order added (file order), held compactly: the names one
// after another in one text, so that a board of many users costs little beyond its
// names' bytes. Each name's end and each position is kept in 16 bits: an end from the
// start of its block of users, a position with the high bits that a run of users
// shares.
class FollowedUsers {
 public:
  void reserve(std::size_t users, std::size_t name_bytes);
  // A name of at most kLongestName bytes.
  void add(std::string_view name, uint32_t position);
  std::size_t size() const { return name_ends_.size(); }
  // The bytes of all names together.
  std::size_t name_bytes() const { return names_.size(); }
  std::string_view name(std::size_t user) const;
  uint32_t position(std::size_t user) const;
  // Gives up all users and the memory that held them.
  void clear();
  // Keeps only the users for which `keep` is true, in their order.
  void keep_only(const std::vector<bool>& keep);

  friend bool operator==(const FollowedUsers&, const FollowedUsers&) = default;

 private:
  // The users whose positions share their high 16 bits, from `first` on.
  struct HighRun {
    uint32_t first;
    uint16_t high;
    friend bool operator==(const HighRun&, const HighRun&) = default;
  };
  void add_position(uint32_t position);

  std::string names_;
  std::vector<uint32_t> block_starts_;  // where each block's names begin in names_
  std::vector<uint16_t> name_ends_;     // from the start of the name's block
  std::vector<uint16_t> position_lows_;
  std::vector<HighRun> position_highs_;
};

// This run's users as the caller reads users.dat: every record with a name, in file
// order, with its six counters and whether the stock rankings rank it (level below
// 200, not deleted, not excluded: decided by the caller at each run).
struct BoardRecords {
  FollowedUsers users;
  std::vector<Counters> counters;
  std::vector<bool> ranked;

  void reserve(std::size_t records, std::size_t name_bytes);
  // Adds a record; positions must grow from one call to the next.
  void add(uint32_t position, std::string_view name, const Counters& now, bool is_ranked);
  std::size_t size() const { return counters.size(); }
};

}  // namespace quorvane

#endif  // QUORVANE_HISTORY_FOLLOWED_USERS_H_
