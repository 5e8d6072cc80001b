// bench_history_memory: the memory that the period lists add to a run, per user and
// period kind in use: the peak of everything allocated from reading history.dat's bytes
// to the bytes of the next one (the baselines read, this run's users, following them
// by name, each kind's step with its roll-over and bulletins, the history kept),
// counted by this program's own operator new.
//
//   build/native/bench_history_memory [USERS] [--check BYTES]
//
// For 1 and 3 period kinds, names as a board has them (8 to 22 characters) and names
// of 30, in a running period and at a roll-over, with 2% of the users new since the
// baseline and 1% gone. With --check, fails when a board with names as a board has
// them needs more than BYTES a user and period kind.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "history/advance.h"
#include "history/following.h"
#include "history/history_file.h"

namespace {

std::size_t live = 0;
std::size_t peak = 0;

void* allocate(std::size_t size) {
  // The size stands before the block, so that each release is counted too.
  auto* block = static_cast<std::size_t*>(std::malloc(size + sizeof(std::max_align_t)));
  if (block == nullptr) throw std::bad_alloc();
  *block = size;
  live += size;
  if (live > peak) peak = live;
  return reinterpret_cast<char*>(block) + sizeof(std::max_align_t);
}

void release(void* memory) {
  if (memory == nullptr) return;
  auto* block = reinterpret_cast<std::size_t*>(static_cast<char*>(memory) -
                                               sizeof(std::max_align_t));
  live -= *block;
  std::free(block);
}

}  // namespace

void* operator new(std::size_t size) {
  return allocate(size);
}
void* operator new[](std::size_t size) {
  return allocate(size);
}
void operator delete(void* memory) noexcept {
  release(memory);
}
void operator delete[](void* memory) noexcept {
  release(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
  release(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
  release(memory);
}

namespace {

using namespace quorvane;

std::string board_name(std::mt19937& random, uint32_t user, bool longest) {
  std::string name = std::to_string(user) + " ";
  const std::size_t length = longest ? kLongestName : 8 + random() % 15;
  while (name.size() < length) name += static_cast<char>('a' + random() % 26);
  return name.substr(0, length);
}

Counters random_counters(std::mt19937& random) {
  return {static_cast<int32_t>(random() % 500),  static_cast<int32_t>(random() % 400000),
          static_cast<int32_t>(random() % 2000), static_cast<int32_t>(random() % 900000),
          static_cast<int32_t>(random() % 5000), static_cast<int32_t>(random() % 3000)};
}

// The ten places of one counter, as the rankings keep them while users are offered.
Standings ten_places(const PeriodUsers& users) {
  Standings standings{{KeptRanking{}}, {0}};
  std::vector<KeptPlace>& places = standings.rankings[0].places;
  users.for_each([&](const PeriodUser& user) {
    const int64_t calls = user.counts[counter_index(Counter::calls)];
    standings.totals[0] += calls;
    if (places.size() == 10 && places.back().numbers[0] >= calls) return;
    if (places.size() == 10) places.pop_back();
    auto at = places.begin();
    while (at != places.end() && at->numbers[0] >= calls) ++at;
    places.insert(at, {std::string(user.name), {calls}});
  });
  return standings;
}

// The peak bytes of one run's period part.
std::size_t measure(uint32_t users, std::size_t kinds, bool longest, bool roll_over) {
  std::mt19937 random(users);
  // history.dat as the last run left it.
  std::string file;
  {
    History history;
    for (uint32_t user = 0; user < users; ++user)
      history.users.add(board_name(random, user, longest), user);
    const PeriodKind all[] = {PeriodKind::week, PeriodKind::month, PeriodKind::year};
    for (std::size_t kind = 0; kind < kinds; ++kind) {
      PeriodHistory period{all[kind],
                           period_of({2027, 3, 10}, all[kind], WeekStart::monday),
                           {2027, 3, 10},
                           {},
                           {},
                           {2027, 3, 10}};
      for (uint32_t user = 0; user < users; ++user)
        period.baseline.push_back(random_counters(random));
      history.periods.push_back(std::move(period));
    }
    file = history_bytes(history);
  }
  const Date today = roll_over ? Date{2028, 1, 2} : Date{2027, 3, 10};
  live = 0;
  peak = 0;
  std::size_t after = 0;
  {
    std::optional<std::string> bytes = file;  // as the disk gives it
    HistoryRead read = read_history(*bytes);
    bytes.reset();
    History& history = read.history;
    // This run's users: 1% gone, 2% new.
    BoardRecords board;
    // Room for names as long as the history's on average, and two bytes more: the
    // text of names is not left to grow by doubling.
    const std::size_t records = users + users / 50;
    board.reserve(records,
                  (history.users.name_bytes() / history.users.size() + 2) * records);
    uint32_t position = 0;
    for (uint32_t user = 0; user < users; ++user, ++position)
      if (user % 100 != 7)
        board.add(position, history.users.name(user), random_counters(random),
                  user % 10 != 0);
    for (uint32_t user = 0; user < users / 50; ++user, ++position)
      board.add(position, board_name(random, users + user, longest),
                random_counters(random), true);
    const Following following = follow_users(history.users, board.users);
    history.users.clear();
    std::vector<PeriodStep> steps;
    for (PeriodHistory& period : history.periods) {
      const PeriodKind kind = period.kind;
      steps.push_back(advance_period(std::move(period), kind, WeekStart::monday, today,
                                     board, following, ten_places));
      ten_places(running_users(steps.back(), board, following));
    }
    history.periods = {};
    std::optional<History> next =
        next_history(std::move(board), following, std::move(steps));
    const std::string written = history_bytes(*next);
    after = written.size();
  }
  if (after == 0) std::abort();
  return peak;
}

}  // namespace

int main(int argc, char** argv) {
  uint32_t users = 100000;
  double check = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--check") == 0 && i + 1 < argc)
      check = std::atof(argv[++i]);
    else
      users = static_cast<uint32_t>(std::atol(argv[i]));
  }
  int status = 0;
  std::printf("%8s %6s %-8s %-10s %12s %16s\n", "users", "kinds", "names", "run",
              "peak bytes", "a user and kind");
  for (std::size_t kinds : {1, 3}) {
    for (bool longest : {false, true}) {
      for (bool roll_over : {false, true}) {
        const std::size_t bytes = measure(users, kinds, longest, roll_over);
        const double each = static_cast<double>(bytes) / users / kinds;
        std::printf("%8u %6zu %-8s %-10s %12zu %16.1f\n", users, kinds,
                    longest ? "30 chars" : "8 to 22", roll_over ? "roll-over" : "running",
                    bytes, each);
        if (check > 0 && !longest && each > check) status = 1;
      }
    }
  }
  return status;
}
