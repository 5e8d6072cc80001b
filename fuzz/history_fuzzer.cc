// Fuzzes history.dat: any bytes, through the program's reader; a history that reads as
// fine then goes through a run of every period kind and back into bytes.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "history/advance.h"
#include "history/calendar.h"
#include "history/following.h"
#include "history/history_file.h"

namespace {

using namespace quorvane;

// A run's standings: each user's numbers as one place, as many as a ranking holds.
Standings places_of(const PeriodUsers& users) {
  Standings standings{{KeptRanking{}}, {0}};
  users.for_each([&standings](const PeriodUser& user) {
    std::vector<KeptPlace>& places = standings.rankings[0].places;
    if (places.size() < kMostPlaces)
      places.push_back({std::string(user.name), {user.counts[0], user.counts[5]}});
    standings.totals[0] += user.counts[4];
  });
  return standings;
}

// A run on `today` over the history's own users, each with counters a little on from
// its first period's baseline, one of them renamed and one gone.
void run_once(History history, const Date& today, WeekStart week_start) {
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
  for (PeriodHistory& period : history.periods) {
    const PeriodKind kind = period.kind;
    steps.push_back(advance_period(std::move(period), kind, week_start, today, board,
                                   following, places_of));
  }
  const std::optional<History> next =
      next_history(std::move(board), following, std::move(steps));
  if (next && read_history(history_bytes(*next)).verdict != HistoryVerdict::fine)
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  HistoryRead read = read_history(bytes);
  if (read.verdict != HistoryVerdict::fine) {
    if (!(read.history == History{})) std::abort();
    return 0;
  }
  // A history that reads as fine is written back byte for byte, and every beginning of
  // it is one cut short.
  if (history_bytes(read.history) != bytes) std::abort();
  if (read_history(bytes.substr(0, size / 2)).verdict != HistoryVerdict::cut_short)
    std::abort();
  // Runs on days around the history's: before, within and after its periods.
  for (const PeriodHistory& period : read.history.periods) {
    for (int64_t days : {-400, -1, 0, 1, 40, 800}) {
      const Date today = date_of_day(day_number(period.baseline_day) + days);
      if (!is_valid_date(today)) continue;
      run_once(read.history, today,
               days % 2 == 0 ? WeekStart::monday : WeekStart::sunday);
    }
  }
  return 0;
}
