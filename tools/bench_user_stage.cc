// bench_user_stage: times a report run's user stage (count, read, rank) on boards of
// 1,000, 10,000 and 100,000 users, or of the sizes given.
//
//   build/native/bench_user_stage [--users N,N,...] [FOLDER]
//
// The users.dat files are written into FOLDER (default: the system's temporary folder).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "disk/disk.h"
#include "platform/platform.h"
#include "testing/user_file_writer.h"
#include "tools/random_users.h"
#include "users/user_file.h"

namespace {

using namespace quorvane;

// Seeding the generator with the count gives a board of one size the same users on every run, so
// timings of that size can be compared. The level is drawn before the counts, and changing that
// order would change the board.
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
  std::vector<int> sizes = {1000, 10000, 100000};
  int next = 1;
  // The option counts only as the first argument with a list behind it; `next` is then 3, the
  // index of the optional folder, instead of 1.
  if (argc > 2 && std::string(argv[1]) == "--users") {
    sizes.clear();
    std::stringstream list(argv[2]);
    // An empty piece or one without a leading number becomes 0: "1000,,500" gives 1000, 0 and 500,
    // and the check below refuses the 0.
    for (std::string size; std::getline(list, size, ',');)
      sizes.push_back(std::atoi(size.c_str()));
    next = 3;
  }
  // Every size is checked before the first board is written, so a bad one stops the run with
  // nothing on disk.
  for (int size : sizes) {
    if (size < 1) {
      std::fprintf(stderr, "usage: bench_user_stage [--users N,N,...] [FOLDER]\n");
      return 2;
    }
  }
  const fs::path folder = argc > next ? fs::path(argv[next]) : fs::temp_directory_path();
  std::printf("%10s %10s %12s %16s\n", "users", "eligible", "seconds", "us per record");
  for (int count : sizes) {
    const fs::path board = folder / ("quorvane-bench-" + std::to_string(count));
    fs::create_directories(board / "data");
    write_users_file((board / "data" / "users.dat").string(), random_users(count));
    Settings settings{board.string() + separator(), 66, 70, {}};

    // The clock starts after users.dat is written, so making the board stays out of the time.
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

    // The time is divided by all records, not only the eligible ones: 0.25 s for 100,000 users
    // prints 2.50.
    std::printf("%10d %10d %12.3f %16.2f\n", count, kept, took.count(),
                took.count() * 1e6 / count);
    fs::remove_all(board);
  }
  return 0;
}
