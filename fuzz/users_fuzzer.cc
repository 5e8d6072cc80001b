// Fuzzes users.dat: any bytes, through the program's reading, the name conversion and
// the rankings of both reports, into the top places the screens show.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/memory_disk.h"
#include "platform/platform.h"
#include "reports/report_descriptor.h"
#include "users/rankings.h"
#include "users/user_file.h"

namespace {

using namespace quorvane;

// A ranking is in descending order of its key, equal keys in eligible-list order.
void check_ranking(const UserList& eligible, const UserList& ranking, RankingKey key) {
  if (ranking.size() != eligible.size()) std::abort();
  for (size_t i = 1; i < ranking.size(); ++i) {
    if (ranking_key(ranking[i], key) > ranking_key(ranking[i - 1], key)) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Settings board{std::string("board") + separator(), 0, 0};
  static const std::string users_dat = users_file_name(board);
  MemoryDisk disk;
  disk.files[users_dat] = std::string(reinterpret_cast<const char*>(data), size);
  UserList eligible;
  Error error;
  if (!collect_eligible_users(disk, board, &eligible, &error)) std::abort();

  // Exactly the whole records whose level is below 200, in file order, with every byte
  // behind the name field as the file has it.
  size_t expected = 0;
  for (size_t at = 0; at + kUserRecordSize <= size; at += kUserRecordSize) {
    int16_t level = static_cast<int16_t>(data[at + 366] | (data[at + 367] << 8));
    if (level < 200) {
      const UserRecord& entry = eligible.at(expected++);
      if (std::memcmp(entry.bytes.data() + 32, data + at + 32, kUserRecordSize - 32) != 0)
        std::abort();
    }
  }
  if (expected != eligible.size()) std::abort();

  for (const ReportDescriptor* report : kReports) {
    Rankings rankings;
    if (!build_rankings(eligible, report->first_key, report->second_key, &rankings,
                        &error))
      std::abort();
    check_ranking(eligible, rankings.first, report->first_key);
    check_ranking(eligible, rankings.second, report->second_key);
    const Leaders leaders = leaders_of(rankings, *report);
    for (const TopFive* five : {&leaders.first, &leaders.second}) {
      for (const TopPlace& place : *five) {
        if (place.name.size() > kNameCapacity) std::abort();
        if (place.name.find('\0') != std::string::npos) std::abort();
      }
    }
  }
  return 0;
}
