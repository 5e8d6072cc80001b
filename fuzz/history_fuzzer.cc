// Fuzzes history.dat: any bytes, through the program's reader; a history that reads as
// fine then goes through a run of every period kind and back into bytes. An input of
// today's version gets the check value of its bytes first, so that its mutations reach
// what lies behind the check; the check itself is held by flipping it.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/check_value.h"
#include "history/advance.h"
#include "history/calendar.h"
#include "history/following.h"
#include "history/history_file.h"
#include "users/user_record.h"

namespace {

using namespace quorvane;

// A run's standings: each user's numbers as one place, as many as a ranking holds, its
// name as the screens print it.
Standings places_of(const PeriodUsers& users) {
  Standings standings{{KeptRanking{}}, {0}};
  users.for_each([&standings](const PeriodUser& user) {
    std::vector<KeptPlace>& places = standings.rankings[0].places;
    if (places.size() < kMostPlaces)
      places.push_back({printed_name(user.name), {user.counts[0], user.counts[5]}});
    standings.totals[0] += user.counts[4];
  });
  return standings;
}

// A run on `today` over the history's own users, each with counters a little on from
// its first period's baseline, one of them renamed and one gone. With `one_unshown`,
// config.cfg shows every kind but the first, which is kept as it is a while, then
// dropped.
void run_once(History history, const Date& today, WeekStart week_start,
              bool one_unshown) {
  BoardRecords board;
  for (std::size_t user = 0; user < history.users.size(); ++user) {
    if (user == 1) continue;
    Counters now =
        history.periods.empty() ? Counters{} : history.periods[0].baseline[user];
    // On by a few, wrapping as the board's counters do (downloads at 16 bits).
    for (std::size_t i = 0; i < kCounterCount; ++i) {
      const uint32_t on = static_cast<uint32_t>(now[i]) + user % 3;
      now[i] = i == counter_index(Counter::downloads) ? static_cast<int16_t>(on)
                                                      : static_cast<int32_t>(on);
    }
    const std::string name = user == 2 ? "renamed " + std::to_string(user)
                                       : std::string(history.users.name(user));
    board.add(history.users.position(user), name, now, user % 4 != 3);
  }
  const Following following = follow_users(history.users, board.users);
  std::vector<PeriodStep> steps;
  std::optional<PeriodHistory> carried;
  for (PeriodHistory& period : history.periods) {
    const PeriodKind kind = period.kind;
    if (one_unshown && &period == &history.periods.front()) {
      if (day_number(today) - day_number(period.last_run) > kept_unshown_days(kind))
        continue;
      const PeriodHistory before = period;
      steps.push_back(carried_period(std::move(period), board, following));
      const PeriodHistory& kept = steps.back().next;
      if (kept.period != before.period || kept.baseline_day != before.baseline_day ||
          kept.last_run != before.last_run || kept.finished != before.finished)
        std::abort();
      continue;
    }
    steps.push_back(advance_period(std::move(period), kind, week_start, today, board,
                                   following, places_of));
  }
  std::optional<History> next =
      next_history(std::move(board), following, std::move(steps));
  if (!next) return;
  next->board = history.board.value_or("C:\\bbs\\");
  if (read_history(history_bytes(*next)).verdict != HistoryVerdict::fine) std::abort();
}

// The input's bytes, and where they are of today's version its check value.
std::string input;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  input.assign(reinterpret_cast<const char*>(data), size);
  const bool latest = size >= kCheckedFrom && input.compare(0, 6, "QVHIST") == 0 &&
                      input[8] == kHistoryVersion && input[9] == 0;
  if (latest) {
    const uint32_t check = check_value(std::string_view(input).substr(kCheckedFrom));
    for (std::size_t i = 0; i < 4; ++i)
      input[kCheckAt + i] = static_cast<char>(check >> (8 * i));
  }
  const std::string_view bytes = input;
  HistoryRead read = read_history(bytes);
  if (read.verdict != HistoryVerdict::fine) {
    if (!(read.history == History{})) std::abort();
    return 0;
  }
  // A history that reads as fine is written back as it was read, byte for byte where
  // it is of today's version, and every beginning of it is one cut short.
  const std::string written = history_bytes(read.history);
  if (latest ? written != bytes : read_history(written).history != read.history)
    std::abort();
  if (read_history(bytes.substr(0, size / 2)).verdict != HistoryVerdict::cut_short)
    std::abort();
  // A check value that is not its bytes' is damage.
  if (latest) {
    input[kCheckAt] = static_cast<char>(input[kCheckAt] ^ 1);
    if (read_history(input).verdict != HistoryVerdict::damaged) std::abort();
  }
  // Runs on days around the history's: before, within and after its periods.
  for (const PeriodHistory& period : read.history.periods) {
    for (int64_t days : {-400, -1, 0, 1, 40, 800}) {
      const Date today = date_of_day(day_number(period.baseline_day) + days);
      if (!is_valid_date(today)) continue;
      run_once(read.history, today, days % 2 == 0 ? WeekStart::monday : WeekStart::sunday,
               days == 1 || days == 40);
    }
  }
  return 0;
}
