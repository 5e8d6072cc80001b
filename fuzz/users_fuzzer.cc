// Fuzzes users.dat: any bytes, through the program's reading, the board's rules, the
// ten places of the four rankings and the board's totals, into the top places the
// screens show.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "bulletins/report.h"
#include "testing/memory_disk.h"

namespace {

using namespace quorvane;

int32_t le32(const uint8_t* at) {
  return static_cast<int32_t>(uint32_t{at[0]} | (uint32_t{at[1]} << 8) |
                              (uint32_t{at[2]} << 16) | (uint32_t{at[3]} << 24));
}

// A ranking's key and kilobytes read straight from the record's bytes at the board's
// offsets.
int32_t key_at(const uint8_t* record, RankingKey key) {
  switch (key) {
    case RankingKey::uploads:
      return le32(record + 403);
    case RankingKey::downloads:
      return static_cast<int16_t>(record[391] | (record[392] << 8));
    case RankingKey::calls:
      return le32(record + 385);
    case RankingKey::posts:
      return le32(record + 411);
  }
  return 0;
}

int32_t kilobytes_at(const uint8_t* record, RankingKey key) {
  switch (key) {
    case RankingKey::uploads:
      return le32(record + 407);
    case RankingKey::downloads:
      return le32(record + 395);
    default:
      return 0;
  }
}

// The name read straight from the bytes: the length byte (a signed one; at most 30),
// up to a NUL.
std::string_view name_at(const uint8_t* record) {
  const int length = std::min(static_cast<int>(static_cast<int8_t>(record[1])), 30);
  int end = 0;
  while (end < length && record[2 + end] != 0) ++end;
  return {reinterpret_cast<const char*>(record + 2), static_cast<std::size_t>(end)};
}

// The name as a screen prints it: control bytes as "?", "|" as 0xB3.
void print(std::string_view name, std::string& printed) {
  printed.assign(name);
  for (char& c : printed) {
    const auto byte = static_cast<uint8_t>(c);
    if (byte < 0x20 || byte == 0x7F) c = '?';
    if (c == '|') c = '\xb3';
  }
}

// The excluded name "Guest", A-Z in either case.
bool is_guest(std::string_view name) {
  static const char kGuest[] = "guest";
  if (name.size() != 5) return false;
  for (std::size_t i = 0; i < 5; ++i) {
    const char c = name[i] >= 'A' && name[i] <= 'Z' ? name[i] - 'A' + 'a' : name[i];
    if (c != kGuest[i]) return false;
  }
  return true;
}

// A ranked user of the model: the record and its name as printed.
struct ModelUser {
  const uint8_t* record;
  std::string name;
};

// The records of the first places of a ranking, as many as there are users up to ten:
// each place holds the user that comes first in the ranking's order (a greater key,
// then the earlier record) of those that come after the place before it. What the
// selection must give.
struct ExpectedPlaces {
  std::array<std::size_t, kBoardPlaces> users{};
  std::size_t count = 0;
};

ExpectedPlaces expected_places(std::span<const ModelUser> ranked, RankingKey key) {
  static std::vector<int32_t> keys;
  keys.resize(ranked.size());
  for (std::size_t i = 0; i < ranked.size(); ++i) keys[i] = key_at(ranked[i].record, key);
  const auto comes_before = [&](std::size_t a, std::size_t b) {
    return keys[a] > keys[b] || (keys[a] == keys[b] && a < b);
  };
  ExpectedPlaces expected;
  std::size_t previous = 0;
  for (std::size_t place = 0; place < kBoardPlaces; ++place) {
    std::size_t best = keys.size();
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (place > 0 && !comes_before(previous, i)) continue;
      if (best == keys.size() || comes_before(i, best)) best = i;
    }
    if (best == keys.size()) break;
    expected.users[place] = best;
    expected.count = place + 1;
    previous = best;
  }
  return expected;
}

void check_places(const TopTen& places, std::span<const ModelUser> ranked, RankingKey key,
                  const ExpectedPlaces& expected) {
  for (std::size_t i = 0; i < kBoardPlaces; ++i) {
    const TopPlace& place = places[i];
    if (i < expected.count) {
      const ModelUser& user = ranked[expected.users[i]];
      if (place.count != key_at(user.record, key) ||
          place.kilobytes != kilobytes_at(user.record, key) || place.name != user.name)
        std::abort();
    } else if (!place.name.empty() || place.count != 0 || place.kilobytes != 0) {
      std::abort();
    }
    // Names print as text: no control byte, no "|".
    if (place.name.size() > kNameCapacity) std::abort();
    for (char c : place.name) {
      const auto byte = static_cast<uint8_t>(c);
      if (byte < 0x20 || byte == 0x7F || c == '|') std::abort();
    }
  }
}

// The totals over the model's ranked users, each value above 0 counted, in 64 bits.
BoardTotals expected_totals(std::span<const ModelUser> ranked) {
  BoardTotals expected;
  expected.users = static_cast<int64_t>(ranked.size());
  for (RankingKey key : kAllRankingKeys) {
    RankingTotals& totals = expected.rankings[static_cast<std::size_t>(key)];
    for (const ModelUser& user : ranked) {
      const int64_t count = key_at(user.record, key);
      const int64_t kilobytes = kilobytes_at(user.record, key);
      if (count > 0) {
        ++totals.users;
        totals.count += count;
      }
      if (kilobytes > 0) totals.kilobytes += kilobytes;
    }
  }
  return expected;
}

void check_totals(const BoardTotals& got, const BoardTotals& expected) {
  if (got.users != expected.users) std::abort();
  for (RankingKey key : kAllRankingKeys) {
    const RankingTotals& a = got.of(key);
    const RankingTotals& b = expected.of(key);
    if (a.users != b.users || a.count != b.count || a.kilobytes != b.kilobytes)
      std::abort();
  }
}

// A report's leaders are the first five places of its two rankings.
void check_leaders(const TopFive& five, const TopTen& ten) {
  for (std::size_t i = 0; i < kTopPlaces; ++i)
    if (five[i].name != ten[i].name || five[i].count != ten[i].count ||
        five[i].kilobytes != ten[i].kilobytes)
      std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Settings board{std::string("board") + separator(), 0, 0, {"Guest"}};
  static const std::string users_dat = users_file_name(board);
  // One disk for every execution: assigning the new bytes reuses the file's buffer.
  static MemoryDisk disk;
  disk.files[users_dat].assign(reinterpret_cast<const char*>(data), size);

  // The users by the board's rules, read from the bytes: whole records only, level
  // below 200, not deleted, with a name, not "Guest". The model's users and their
  // names keep their room from one execution to the next.
  static std::vector<ModelUser> model;
  std::size_t ranked_users = 0;
  int records = 0;
  int named = 0;
  for (size_t at = 0; at + kUserRecordSize <= size; at += kUserRecordSize) {
    ++records;
    const uint8_t* record = data + at;
    const int16_t level = static_cast<int16_t>(record[366] | (record[367] << 8));
    if (level >= 200 || (record[0] & 0x04) != 0) continue;
    const std::string_view name = name_at(record);
    if (name.empty()) continue;
    ++named;
    if (is_guest(name)) continue;
    if (model.size() == ranked_users) model.emplace_back();
    ModelUser& user = model[ranked_users++];
    user.record = record;
    print(name, user.name);
  }
  const std::span<const ModelUser> ranked(model.data(), ranked_users);
  std::array<ExpectedPlaces, kRankingKeys> expected;
  for (RankingKey key : kAllRankingKeys)
    expected[static_cast<std::size_t>(key)] = expected_places(ranked, key);
  const BoardTotals totals = expected_totals(ranked);

  // One pass, as the first report's run makes it, gives the standings of all four
  // rankings; every report's leaders are taken from them as its own pass takes them.
  const Result<RankedUsers> users = report_users(disk, *kReports[0], board);
  if (!users.ok()) std::abort();
  const UserCounts& counts = users->counts;
  if (counts.records != records) std::abort();
  if (counts.eligible != static_cast<int>(ranked.size()) ||
      counts.excluded != named - counts.eligible)
    std::abort();
  if (counts.eligible + counts.level + counts.deleted + counts.no_name +
          counts.excluded !=
      records)
    std::abort();
  const BoardStandings& standings = users->standings;
  for (RankingKey key : kAllRankingKeys)
    check_places(standings.of(key), ranked, key, expected[static_cast<std::size_t>(key)]);
  check_totals(standings.totals, totals);
  check_leaders(users->leaders.first, standings.of(kReports[0]->first_key));
  check_leaders(users->leaders.second, standings.of(kReports[0]->second_key));
  for (const ReportDescriptor* report : kReports) {
    if (report == kReports[0]) continue;
    const Leaders leaders =
        report_leaders(standings, report->first_key, report->second_key);
    check_leaders(leaders.first, standings.of(report->first_key));
    check_leaders(leaders.second, standings.of(report->second_key));
  }
  return 0;
}
