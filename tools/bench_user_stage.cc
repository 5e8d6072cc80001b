// bench_user_stage: times a report run's user stage (count, read, rank) on boards of
// 1,000, 10,000 and 100,000 users.
//
//   build/native/bench_user_stage [FOLDER]
//
// The users.dat files are written into FOLDER (default: the system's temporary folder).
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>

#include "disk/disk.h"
#include "platform/platform.h"
#include "testing/user_file_writer.h"
#include "tools/random_users.h"
#include "users/user_file.h"

namespace {

using namespace quorvane;

std::vector<UserFields> random_users(int count) {
  std::mt19937 random(count);
  std::vector<UserFields> users;
  for (int i = 0; i < count; ++i) {
    const auto level = static_cast<int16_t>(random() % 256);
    users.push_back(random_user(random, "User " + std::to_string(i), level));
  }
  return users;
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  const fs::path folder = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path();
  std::printf("%10s %10s %12s\n", "users", "eligible", "seconds");
  for (int count : {1000, 10000, 100000}) {
    const fs::path board = folder / ("quorvane-bench-" + std::to_string(count));
    fs::create_directories(board / "data");
    write_users_file((board / "data" / "users.dat").string(), random_users(count));
    Settings settings{board.string() + separator(), 66, 70, {}};

    const auto start = std::chrono::steady_clock::now();
    RealDisk disk;
    const Result<RankedUsers> users =
        rank_users(disk, settings, RankingKey::uploads, RankingKey::downloads);
    if (!users.ok()) {
      std::fprintf(stderr, "%s\n", users.error().message().c_str());
      return 1;
    }
    const int kept = users->counts.eligible;
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;

    std::printf("%10d %10d %12.3f\n", count, kept, took.count());
    fs::remove_all(board);
  }
  return 0;
}
