// Which users of the board appear on its bulletins, by the board's own rules and the
// sysop's exclusions.
#ifndef QUORVANE_USERS_ELIGIBILITY_H_
#define QUORVANE_USERS_ELIGIBILITY_H_

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/ascii.h"
#include "users/user_record.h"

namespace quorvane {

// Users at this level or above (the sysop and co-sysops) are left out of every ranking.
constexpr int16_t kExcludedLevel = 200;

// Why a record is no user of the rankings, the first reason that applies in this order.
enum class LeftOut {
  no,        // ranked
  level,     // level 200 or more
  deleted,   // the board has deleted the user and not yet packed its user file
  no_name,   // the name is empty
  excluded,  // the sysop excludes the name in config.cfg
};

// The names config.cfg excludes, each found at once however many there are (a board
// may exclude thousands), and without a copy of the name looked for (it is looked for
// once for every user).
class ExcludedNames {
 public:
  ExcludedNames() = default;
  explicit ExcludedNames(const std::vector<std::string>& names);
  // The index of the first excluded name that `name` is, comparing whole names and A-Z
  // in either case; -1 when it is none of them.
  int index_of(std::string_view name) const;

  // Names that are the same but for the case of A-Z are one key; others are spread
  // over the table, so that thousands of names are each found at once.
  struct FoldedHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const;
  };

 private:
  struct FoldedEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const {
      return same_ignoring_case(a, b);
    }
  };
  std::unordered_map<std::string, int, FoldedHash, FoldedEqual> first_;
};

// Why the converted record is left out, given the names config.cfg excludes.
LeftOut left_out_because(const UserRecord& record, const ExcludedNames& excluded);

}  // namespace quorvane

#endif  // QUORVANE_USERS_ELIGIBILITY_H_
