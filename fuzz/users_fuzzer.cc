// Fuzzes users.dat: any bytes, through the real reader, the name conversion and the
// rankings, into the top places the reports show.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "fuzz/fuzz_folder.h"
#include "platform/platform.h"
#include "reports/tokens.h"
#include "users/rankings.h"
#include "users/user_file.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  quorvane::fuzz::enter_fuzz_folder();
  std::filesystem::create_directories("board/data");
  return 0;
}

namespace {

using namespace quorvane;

// A ranking is in descending order of its key, equal keys in eligible-list order.
void check_ranking(const UserList& eligible, const UserList& ranking, RankingKey key) {
  if (ranking.size() != eligible.size()) std::abort();
  for (size_t i = 1; i < ranking.size(); ++i) {
    if (ranking_key(ranking[i], key) > ranking_key(ranking[i - 1], key)) std::abort();
  }
  for (const TopPlace& place : top_five(ranking, key)) {
    if (place.name.size() > kNameCapacity) std::abort();
    if (place.name.find('\0') != std::string::npos) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string board = std::string("board") + separator();
  fuzz::write_file(board + "data" + separator() + "users.dat", data, size);
  UserList eligible;
  collect_eligible_users(Settings{board, 0, 0}, eligible);

  // Exactly the whole records whose level is below 200, in file order.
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

  UserList uploads, downloads, calls, posts;
  build_rankings(eligible, uploads, RankingKey::uploads, downloads,
                 RankingKey::downloads);
  build_rankings(eligible, calls, RankingKey::calls, posts, RankingKey::posts);
  check_ranking(eligible, uploads, RankingKey::uploads);
  check_ranking(eligible, downloads, RankingKey::downloads);
  check_ranking(eligible, calls, RankingKey::calls);
  check_ranking(eligible, posts, RankingKey::posts);
  return 0;
}
