// bench_history_time: times the history part of a run with WEEK, MONTH and YEAR
// bulletins and their LAST ones against the run's users pass, on a board of 100,000
// users (or the size given): history.dat read, this run's users followed into its
// baselines, each kind's step with the rankings of its running period and, at a
// roll-over, of its finished one, and the next history.dat written.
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
// record) and one history part; it prints their medians and (pass + history) / pass.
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
#include "history/advance.h"
#include "history/history_store.h"
#include "history/period_standings.h"
#include "platform/platform.h"
#include "testing/user_file_writer.h"
#include "tools/random_users.h"
#include "users/user_file.h"

namespace {

using namespace quorvane;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

Counters counters_of(const UserFields& user) {
  return {user.uploads,    user.upload_k, user.downloads,
          user.download_k, user.calls,    user.posts};
}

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

// The run's users as the users pass would hand them on: every record with a name.
BoardRecords records_of(const std::vector<UserFields>& users) {
  BoardRecords board;
  board.reserve(users.size(), users.size() * 16);
  for (std::size_t user = 0; user < users.size(); ++user)
    board.add(static_cast<uint32_t>(user), users[user].name, counters_of(users[user]),
              users[user].level < 200);
  return board;
}

Standings finished_standings(const PeriodUsers& users) {
  return kept_standings(period_standings(users));
}

// One run's history part, from history.dat to the next one, on `today`; the period
// users' standings are added up into `sink`, so that none is left out.
void history_part(Disk& disk, const std::vector<UserFields>& users, const Date& today,
                  int64_t& sink) {
  StoredHistory stored = read_stored_history(disk);
  if (!stored.history) {
    History none;
    stored.history = std::move(none);
  }
  History& kept = *stored.history;
  BoardRecords board = records_of(users);
  const Following following = follow_users(kept.users, board.users);
  kept.users.clear();
  std::vector<PeriodStep> steps;
  for (PeriodKind kind : {PeriodKind::week, PeriodKind::month, PeriodKind::year}) {
    std::optional<PeriodHistory> period;
    for (PeriodHistory& held : kept.periods)
      if (held.kind == kind) period = std::move(held);
    steps.push_back(advance_period(std::move(period), kind, WeekStart::monday, today,
                                   board, following, finished_standings));
    sink += period_standings(running_users(steps.back(), board, following)).totals.users;
    if (steps.back().next.finished)
      sink += shown_standings(steps.back().next.finished->standings).totals.users;
  }
  kept.periods = {};
  const std::optional<History> next =
      next_history(std::move(board), following, std::move(steps));
  if (next && !write_stored_history(disk, *next).ok()) std::abort();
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
  const Settings settings{board.string() + separator(), 66, 70, {}};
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
    int64_t sink = 0;
    fs::remove(history_file_name());
    history_part(disk, earlier, {2027, 3, 2}, sink);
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
      history_part(disk, users, today, sink);
      const double part = seconds_since(start);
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
