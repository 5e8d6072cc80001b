// bench_history_time: times the history part of a run with WEEK, MONTH and YEAR
// bulletins and their LAST ones against the run's users pass, on a board of 100,000
// users (or the size given): history.dat read, the pass told of every record, this
// run's users followed into the baselines, each kind's step with the rankings of its
// running period and, at a roll-over, of its finished one, and the next history.dat
// written.
//
//   build/native/bench_history_time [USERS] [--rounds N] [FOLDER]
//
// The board (users.dat, with random counts and about one user in five at level 200 or
// above) and history.dat are written into a folder of their own in FOLDER (default: the
// system's temporary folder). The history is that of a run eight days earlier, when
// every user had done less, 1% of today's users had other names and 2% had not joined
// yet. A running period is timed on a day in the history's week, month and year; a
// roll-over on the first day after all three, with history.dat put back after each
// round. Each round times one users pass (read_board_users, all four rankings of every
// record) and one such pass with the history part, whose difference is the history
// part; it prints their medians and (pass + history) / pass.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "board/files.h"
#include "disk/disk.h"
#include "history/board_records.h"
#include "history/history_store.h"
#include "history/night.h"
#include "history/period_run.h"
#include "platform/platform.h"
#include "testing/user_file_writer.h"
#include "tools/random_users.h"
#include "users/user_file.h"

namespace {

using namespace quorvane;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The board's users today, in file order.
std::vector<UserFields> board_users(uint32_t count) {
  std::mt19937 random(count);
  std::vector<UserFields> users;
  for (uint32_t user = 0; user < count; ++user) {
    const auto level = static_cast<int16_t>(random() % 250);
    std::string name = "User " + std::to_string(user) + " ";
    const std::size_t length = 8 + random() % 15;
    while (name.size() < length) name += static_cast<char>('a' + random() % 26);
    users.push_back(random_user(random, name, level));
  }
  return users;
}

// One run's pass over users.dat with its history part, on `today`: history.dat read,
// the pass told of every record, the period lists taken on and the next history.dat
// written; what the bulletins show is added up into `sink`, so that none is left out.
void pass_with_history(Disk& disk, const Settings& settings, const Date& today,
                       int64_t& sink) {
  StoredHistory kept = read_stored_history(disk);
  BoardRecords board;
  if (kept.history) reserve_for_history(board, *kept.history);
  const Result<BoardUsers> read =
      read_board_users(disk, settings, board_records_visitor(board));
  if (!read.ok()) std::abort();
  sink += read->counts.eligible;
  PeriodNight night = period_night(disk, std::move(kept), std::move(board), settings,
                                   today, NightLook::run);
  if (!night.run) std::abort();
  const PeriodRun& run = *night.run;
  for (const PeriodShown& shown : run.kinds)
    sink += shown.running.totals.users + (shown.last ? shown.last->totals.users : 0);
  if (run.next && !write_stored_history(disk, *run.next).ok()) std::abort();
}

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  uint32_t count = 100000;
  int rounds = 7;
  fs::path folder = fs::temp_directory_path();
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--rounds" && i + 1 < argc)
      rounds = std::atoi(argv[++i]);
    else if (!arg.empty() && arg.find_first_not_of("0123456789") == std::string::npos)
      count = static_cast<uint32_t>(std::atol(arg.c_str()));
    else
      folder = arg;
  }
  if (count < 1 || rounds < 1) {
    std::fprintf(stderr, "usage: bench_history_time [USERS] [--rounds N] [FOLDER]\n");
    return 2;
  }
  const fs::path board = folder / ("quorvane-history-bench-" + std::to_string(count));
  fs::create_directories(board / "data");
  const std::vector<UserFields> users = board_users(count);
  write_users_file((board / "data" / "users.dat").string(), users);
  fs::current_path(board);
  Settings settings{board.string() + separator(), 66, 70, {}};
  // The three kinds, which a run takes on for its WEEK, MONTH and YEAR bulletins.
  settings.bulletins = {{BulletinKind::week, "topweek.ans", "", 4},
                        {BulletinKind::month, "topmonth.ans", "", 5},
                        {BulletinKind::year, "topyear.ans", "", 6}};
  RealDisk disk;

  // Eight days earlier: everyone had done less, some had other names, some were not
  // there yet.
  {
    std::vector<UserFields> earlier;
    std::mt19937 random(count + 1);
    for (std::size_t user = 0; user < users.size(); ++user) {
      if (user % 50 == 3) continue;
      UserFields then = users[user];
      if (user % 100 == 5) then.name = "Was " + std::to_string(user);
      for (int32_t* counter :
           {&then.uploads, &then.upload_k, &then.download_k, &then.calls, &then.posts})
        *counter = std::max(0, *counter - static_cast<int32_t>(random() % 20));
      then.downloads = static_cast<int16_t>(std::max(0, then.downloads - 3));
      earlier.push_back(then);
    }
    write_users_file((board / "data" / "users.dat").string(), earlier);
    int64_t sink = 0;
    fs::remove(history_file_name());
    pass_with_history(disk, settings, {2027, 3, 2}, sink);
    write_users_file((board / "data" / "users.dat").string(), users);
  }
  const std::string kept = *disk.read_bytes(history_file_name());

  std::printf("%8s %-10s %12s %12s %18s\n", "users", "run", "pass, s", "history, s",
              "(pass+history)/pass");
  for (bool roll_over : {false, true}) {
    const Date today = roll_over ? Date{2028, 1, 3} : Date{2027, 3, 10};
    std::vector<double> passes, parts;
    int64_t sink = 0;
    for (int round = 0; round <= rounds; ++round) {
      Clock::time_point start = Clock::now();
      const Result<BoardUsers> read = read_board_users(disk, settings);
      if (!read.ok()) return 1;
      const double pass = seconds_since(start);
      sink += read->counts.eligible;
      start = Clock::now();
      pass_with_history(disk, settings, today, sink);
      const double part = seconds_since(start) - pass;
      if (!disk.replace_bytes(history_file_name(), kept)) return 1;
      // The first round only warms the caches.
      if (round == 0) continue;
      passes.push_back(pass);
      parts.push_back(part);
    }
    const double pass = median(passes), part = median(parts);
    std::printf("%8u %-10s %12.4f %12.4f %18.3f%s\n", count,
                roll_over ? "roll-over" : "running", pass, part, (pass + part) / pass,
                sink == 0 ? " (no users)" : "");
  }
  fs::current_path(folder);
  fs::remove_all(board);
  return 0;
}
