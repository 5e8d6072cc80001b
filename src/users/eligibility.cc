// The board's rules for who is a user of the rankings.
#include "users/eligibility.h"

#include <cstdint>

namespace quorvane {

std::size_t ExcludedNames::FoldedHash::operator()(std::string_view name) const {
  // FNV-1a over the name with A-Z in lower case.
  uint64_t hash = 14695981039346656037u;
  for (char c : name) {
    hash ^= static_cast<uint8_t>(ascii_lower(c));
    hash *= 1099511628211u;
  }
  return static_cast<std::size_t>(hash);
}

ExcludedNames::ExcludedNames(const std::vector<std::string>& names) {
  // The first of names that are the same but for case keeps its index.
  for (std::size_t i = 0; i < names.size(); ++i)
    first_.emplace(names[i], static_cast<int>(i));
}

int ExcludedNames::index_of(std::string_view name) const {
  if (first_.empty()) return -1;
  const auto found = first_.find(name);
  return found == first_.end() ? -1 : found->second;
}

LeftOut left_out_because(const UserRecord& record, const ExcludedNames& excluded) {
  if (level(record) >= kExcludedLevel) return LeftOut::level;
  // The other flags (locked out, no ratio, never delete, ...) change nothing: a
  // locked-out user's counts are real.
  if ((flags(record) & kDeletedFlag) != 0) return LeftOut::deleted;
  const std::string_view name = user_name(record);
  if (name.empty()) return LeftOut::no_name;
  if (excluded.index_of(name) >= 0) return LeftOut::excluded;
  return LeftOut::no;
}

}  // namespace quorvane
