// The users that the period lists follow, held compactly.
#include "history/followed_users.h"

#include <algorithm>
#include <cassert>

namespace quorvane {

namespace {

// The users of a block: a block's names fit in 16 bits of ends.
constexpr std::size_t kBlockUsers = 256;
static_assert(kBlockUsers * kLongestName <= 0xFFFF);

}  // namespace

void FollowedUsers::reserve(std::size_t users, std::size_t name_bytes) {
  names_.reserve(name_bytes);
  block_starts_.reserve((users + kBlockUsers - 1) / kBlockUsers);
  name_ends_.reserve(users);
  position_lows_.reserve(users);
}

void FollowedUsers::add_position(uint32_t position) {
  const auto high = static_cast<uint16_t>(position >> 16);
  if (position_highs_.empty() || position_highs_.back().high != high)
    position_highs_.push_back({static_cast<uint32_t>(position_lows_.size()), high});
  position_lows_.push_back(static_cast<uint16_t>(position));
}

void FollowedUsers::add(std::string_view name, uint32_t position) {
  assert(size() == 0 || position > this->position(size() - 1));
  assert(name.size() <= kLongestName);
  if (size() % kBlockUsers == 0)
    block_starts_.push_back(static_cast<uint32_t>(names_.size()));
  names_.append(name);
  name_ends_.push_back(static_cast<uint16_t>(names_.size() - block_starts_.back()));
  add_position(position);
}

std::string_view FollowedUsers::name(std::size_t user) const {
  const std::size_t begin = user % kBlockUsers == 0 ? 0 : name_ends_[user - 1];
  return std::string_view(names_).substr(block_starts_[user / kBlockUsers] + begin,
                                         name_ends_[user] - begin);
}

uint32_t FollowedUsers::position(std::size_t user) const {
  // The last run that begins at or before the user; there are few runs.
  const auto run = std::upper_bound(
      position_highs_.begin(), position_highs_.end(), user,
      [](std::size_t user, const HighRun& run) { return user < run.first; });
  return uint32_t{std::prev(run)->high} << 16 | position_lows_[user];
}

void FollowedUsers::clear() {
  // Moved from, and not assigned to: assigning an empty text keeps the room it had.
  FollowedUsers gone = std::move(*this);
  *this = FollowedUsers();
}

void FollowedUsers::keep_only(const std::vector<bool>& keep) {
  // Forward, in place: what is written is never ahead of what is still to be read, and
  // each block's start and each user's end are read before their room is written.
  std::vector<HighRun> highs = std::move(position_highs_);
  position_highs_ = {};
  std::size_t kept = 0, kept_bytes = 0, run = 0;
  uint32_t old_begin = 0;  // the user's name, from its block's start
  std::size_t old_base = 0;
  for (std::size_t user = 0; user < size(); ++user) {
    if (user % kBlockUsers == 0) {
      old_base = block_starts_[user / kBlockUsers];
      old_begin = 0;
    }
    const uint32_t old_end = name_ends_[user];
    while (run + 1 < highs.size() && highs[run + 1].first <= user) ++run;
    if (keep[user]) {
      if (kept % kBlockUsers == 0)
        block_starts_[kept / kBlockUsers] = static_cast<uint32_t>(kept_bytes);
      const std::size_t size = old_end - old_begin;
      std::copy(names_.begin() + old_base + old_begin,
                names_.begin() + old_base + old_end, names_.begin() + kept_bytes);
      kept_bytes += size;
      name_ends_[kept] =
          static_cast<uint16_t>(kept_bytes - block_starts_[kept / kBlockUsers]);
      const uint16_t high = highs[run].high;
      if (position_highs_.empty() || position_highs_.back().high != high)
        position_highs_.push_back({static_cast<uint32_t>(kept), high});
      position_lows_[kept] = position_lows_[user];
      ++kept;
    }
    old_begin = old_end;
  }
  names_.resize(kept_bytes);
  block_starts_.resize((kept + kBlockUsers - 1) / kBlockUsers);
  name_ends_.resize(kept);
  position_lows_.resize(kept);
}

void BoardRecords::reserve(std::size_t records, std::size_t name_bytes) {
  users.reserve(records, name_bytes);
  counters.reserve(records);
  ranked.reserve(records);
}

void BoardRecords::add(uint32_t position, std::string_view name, const Counters& now,
                       bool is_ranked) {
  users.add(name, position);
  counters.push_back(now);
  ranked.push_back(is_ranked);
}

}  // namespace quorvane
