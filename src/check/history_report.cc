// What history.dat holds, told as quorvane-check tells the setup.
#include "check/history_report.h"

#include "base/ascii.h"
#include "board/files.h"
#include "check/output.h"
#include "history/advance.h"
#include "history/board_records.h"
#include "history/following.h"
#include "history/history_store.h"
#include "history/messages.h"
#include "history/period_settings.h"
#include "history/period_standings.h"

namespace quorvane {
namespace {

std::string days(const Date& first, const Date& last) {
  return day_text(first) + " to " + day_text(last);
}

// A ranking's places as "Ann 12 (340 KB), Bob 3 (12 KB)": vacant ones are left out.
std::string places_text(const TopTen& places, bool kilobytes) {
  std::string text;
  for (const TopPlace& place : places) {
    if (place.name.empty()) continue;
    text += (text.empty() ? "" : ", ") + without_control_bytes(place.name) + " " +
            std::to_string(place.count);
    if (kilobytes) text += " (" + std::to_string(place.kilobytes) + " KB)";
  }
  return text.empty() ? "none" : text;
}

// The standings that the LAST bulletin shows, a line of their own.
std::string finished_text(PeriodKind kind, const FinishedPeriod& finished) {
  const BoardStandings shown = shown_standings(finished.standings);
  const std::string kind_name(period_word(kind));
  return "last " + kind_name + ", " + days(finished.first_day, finished.last_day) + ": " +
         std::to_string(shown.totals.users) +
         " users active; uploads: " + places_text(shown.of(RankingKey::uploads), true) +
         "; downloads: " + places_text(shown.of(RankingKey::downloads), true) +
         "; calls: " + places_text(shown.of(RankingKey::calls), false) +
         "; posts: " + places_text(shown.of(RankingKey::posts), false);
}

std::string bad_finding(BadHistory bad) {
  std::string warning = bad_history_warning(bad, true);
  warning.pop_back();  // its line end
  return std::string(kHistoryFileName) + " cannot be used: quorvane warns \"" + warning +
         "\", keeps it as " + std::string(kBadHistoryFileName) +
         " and starts every period list again; put back a good history.dat from the "
         "board's backup before the next run, or let that run start them";
}

std::string records_text(const std::vector<uint32_t>& positions) {
  std::string text;
  for (std::size_t i = 0; i < positions.size(); ++i)
    text += (i == 0                      ? ""
             : i + 1 == positions.size() ? " and "
                                         : ", ") +
            std::to_string(positions[i] + 1);
  return text;
}

}  // namespace

std::optional<HistoryReport> history_report(Disk& disk, const Settings& settings,
                                            const std::optional<Date>& today) {
  if (disk.at_name(history_file_name()) == AtName::nothing) return std::nullopt;
  HistoryReport report;
  if (period_kinds_in_use(settings).empty()) {
    report.findings.push_back(
        std::string(kHistoryFileName) +
        " stands here, but config.cfg adds no period bulletin (WEEK, MONTH, YEAR, "
        "LASTWEEK, LASTMONTH or LASTYEAR): quorvane neither reads nor writes it");
    return report;
  }
  StoredHistory stored = read_stored_history(disk);
  if (!stored.history) {
    report.findings.push_back(bad_finding(*stored.bad));
    report.lines.push_back("nothing that quorvane can use");
    return report;
  }
  const History& history = *stored.history;
  report.lines.push_back(std::to_string(history.users.size()) + " users followed");
  for (const PeriodHistory& period : history.periods) {
    const std::string kind_name(period_word(period.kind));
    std::string line = kind_name + ": " + days(period.period.first, period.period.last) +
                       ", its baseline taken " + day_text(period.baseline_day) + " of " +
                       std::to_string(period.baseline.size()) + " users";
    if (today) {
      switch (turn_of(&period, *today)) {
        case PeriodTurn::new_period:
          line += "; the next run ends it and starts a new " + kind_name;
          break;
        case PeriodTurn::clock_behind: {
          std::string warning =
              clock_behind_history_warning(*today, period.kind, period.period);
          warning.pop_back();
          report.findings.push_back(
              "the clock is behind " + std::string(kHistoryFileName) +
              ": quorvane warns \"" + warning +
              "\"; set the machine's date, and the period lists go on from there");
          break;
        }
        case PeriodTurn::first_run:
        case PeriodTurn::same_period:
          break;
      }
    }
    report.lines.push_back(line);
    report.lines.push_back(period.finished
                               ? finished_text(period.kind, *period.finished)
                               : "last " + kind_name + ": none has ended yet");
  }
  // The names that records share, as this run's users.dat has them; a users.dat that
  // cannot be read is the setup's finding.
  Result<BoardRecords> board = read_board_records(disk, settings);
  if (board.ok()) {
    const Following following = follow_users(history.users, board->users);
    for (const SharedName& shared : following.shared)
      report.findings.push_back(
          "the name \"" + without_control_bytes(shared.name) + "\" is held by records " +
          records_text(shared.positions) + " of " + std::string(kUsersFileName) +
          ": quorvane leaves them out of every period bulletin; rename or delete all "
          "but one of them on the board");
  }
  return report;
}

void print_history_report(Console& console, const HistoryReport& report) {
  if (report.lines.empty()) return;
  print(console, "%s, as quorvane will read it:\n", history_file_name().c_str());
  for (const std::string& line : report.lines) print(console, "  %s\n", line.c_str());
  print(console, "\n");
}

}  // namespace quorvane
