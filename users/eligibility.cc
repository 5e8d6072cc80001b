// The board's rules for who is a user of the rankings.
#include "users/eligibility.h"

namespace quorvane {

namespace {

char ascii_lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

bool same_ignoring_case(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
  return true;
}

int excluded_by(std::string_view name, const std::vector<std::string>& excluded_names) {
  for (std::size_t i = 0; i < excluded_names.size(); ++i)
    if (same_ignoring_case(name, excluded_names[i])) return static_cast<int>(i);
  return -1;
}

LeftOut left_out_because(const UserRecord& record,
                         const std::vector<std::string>& excluded_names) {
  if (level(record) >= kExcludedLevel) return LeftOut::level;
  // The other flags (locked out, no ratio, never delete, ...) change nothing: a
  // locked-out user's counts are real.
  if ((flags(record) & kDeletedFlag) != 0) return LeftOut::deleted;
  const std::string_view name = user_name(record);
  if (name.empty()) return LeftOut::no_name;
  if (excluded_by(name, excluded_names) >= 0) return LeftOut::excluded;
  return LeftOut::no;
}

}  // namespace quorvane
