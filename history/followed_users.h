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
// names' bytes.
class FollowedUsers {
 public:
  void reserve(std::size_t users, std::size_t name_bytes);
  void add(std::string_view name, uint32_t position);
  std::size_t size() const { return positions_.size(); }
  // The bytes of all names together.
  std::size_t name_bytes() const { return names_.size(); }
  std::string_view name(std::size_t user) const;
  uint32_t position(std::size_t user) const { return positions_[user]; }
  // Gives up all users and the memory that held them.
  void clear();
  // Keeps only the users for which `keep` is true, in their order.
  void keep_only(const std::vector<bool>& keep);

  friend bool operator==(const FollowedUsers&, const FollowedUsers&) = default;

 private:
  std::string names_;
  std::vector<uint32_t> name_ends_;
  std::vector<uint32_t> positions_;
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
