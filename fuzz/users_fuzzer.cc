// Fuzzes users.dat: any bytes, through the program's reading, the board's rules and
// the five-place rankings of both reports, into the top places the screens show.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/platform.h"
#include "reports/report.h"
#include "testing/memory_disk.h"

namespace {

using namespace quorvane;

int32_t le32(const uint8_t* at) {
  return static_cast<int32_t>(uint32_t{at[0]} | (uint32_t{at[1]} << 8) |
                              (uint32_t{at[2]} << 16) | (uint32_t{at[3]} << 24));
}

// A ranking's key read straight from the record's bytes at the board's offsets.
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

// The keys of a ranking's first places, as many as there are users up to five.
struct ExpectedKeys {
  std::array<int32_t, kTopPlaces> keys{};
  std::size_t count = 0;
};

// The first five of the eligible records in a ranking's order: a greater key first, and
// of equal keys the earlier in the file. Each place holds the record that comes first
// in that order among those that come after the place before it. What the five-place
// selection must give.
ExpectedKeys expected_top(const std::vector<const uint8_t*>& eligible, RankingKey key) {
  static std::vector<int32_t> keys;
  keys.resize(eligible.size());
  for (std::size_t i = 0; i < eligible.size(); ++i) keys[i] = key_at(eligible[i], key);
  const auto comes_before = [&](std::size_t a, std::size_t b) {
    return keys[a] > keys[b] || (keys[a] == keys[b] && a < b);
  };
  ExpectedKeys expected;
  std::size_t previous = 0;
  for (std::size_t place = 0; place < kTopPlaces; ++place) {
    std::size_t best = keys.size();
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (place > 0 && !comes_before(previous, i)) continue;
      if (best == keys.size() || comes_before(i, best)) best = i;
    }
    if (best == keys.size()) break;
    expected.keys[place] = keys[best];
    expected.count = place + 1;
    previous = best;
  }
  return expected;
}

void check_places(const TopFive& places, const ExpectedKeys& expected) {
  for (std::size_t i = 0; i < kTopPlaces; ++i) {
    const TopPlace& place = places[i];
    if (i < expected.count) {
      if (place.count != expected.keys[i] || place.name.empty()) std::abort();
    } else if (!place.name.empty() || place.count != 0 || place.kilobytes != 0) {
      std::abort();
    }
    if (place.name.size() > kNameCapacity) std::abort();
    // Names print as text: no control byte, no "|".
    for (char c : place.name) {
      const auto byte = static_cast<uint8_t>(c);
      if (byte < 0x20 || byte == 0x7F || c == '|') std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Settings board{std::string("board") + separator(), 0, 0, {"Guest"}};
  static const std::string users_dat = users_file_name(board);
  // One disk for every execution: assigning the new bytes reuses the file's buffer.
  static MemoryDisk disk;
  disk.files[users_dat].assign(reinterpret_cast<const char*>(data), size);

  // The users by the board's rules, read from the bytes: whole records only, level
  // below 200, not deleted, with a name.
  static std::vector<const uint8_t*> eligible;
  eligible.clear();
  int records = 0;
  for (size_t at = 0; at + kUserRecordSize <= size; at += kUserRecordSize) {
    ++records;
    const uint8_t* record = data + at;
    const int16_t level = static_cast<int16_t>(record[366] | (record[367] << 8));
    const bool named = static_cast<int8_t>(record[1]) > 0 && record[2] != 0;
    if (level < 200 && (record[0] & 0x04) == 0 && named) eligible.push_back(record);
  }

  for (const ReportDescriptor* report : kReports) {
    const Result<RankedUsers> users = report_users(disk, *report, board);
    if (!users.ok()) std::abort();
    const UserCounts& counts = users->counts;
    if (counts.records != records) std::abort();
    if (counts.eligible + counts.excluded != static_cast<int>(eligible.size()))
      std::abort();
    if (counts.eligible + counts.level + counts.deleted + counts.no_name +
            counts.excluded !=
        records)
      std::abort();
    // The excluded "Guest"s are among the named ones; with none excluded the model's
    // five are the program's.
    if (counts.excluded == 0) {
      check_places(users->leaders.first, expected_top(eligible, report->first_key));
      check_places(users->leaders.second, expected_top(eligible, report->second_key));
    }
  }
  return 0;
}
