// What history.dat holds, told as quorvane-check tells the setup.
#include "check/history_report.h"

#include <algorithm>

#include "base/ascii.h"
#include "board/files.h"
#include "check/output.h"
#include "history/advance.h"
#include "history/board_records.h"
#include "history/following.h"
#include "history/history_store.h"
#include "history/messages.h"
#include "history/night.h"
#include "history/period_run.h"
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
    // The comma depends on the text so far, not on the place's index, so a vacant first place
    // leaves no comma in front.
    text += (text.empty() ? "" : ", ") + without_control_bytes(place.name) + " " +
            std::to_string(place.count);
    if (kilobytes) text += " (" + std::to_string(place.kilobytes) + " KB)";
  }
  return text.empty() ? "none" : text;
}

// The standings that the LAST bulletin shows, a line of their own.
std::string finished_text(PeriodKind kind, const FinishedPeriod& finished) {
  // The total and the places both come from the standings as shown, not as stored, so that they
  // agree with each other.
  const BoardStandings shown = shown_standings(finished.standings);
  const std::string kind_name(period_word(kind));
  return "last " + kind_name + ", " + days(finished.first_day, finished.last_day) + ": " +
         std::to_string(shown.totals.users) +
         " users active; uploads: " + places_text(shown.of(RankingKey::uploads), true) +
         "; downloads: " + places_text(shown.of(RankingKey::downloads), true) +
         "; calls: " + places_text(shown.of(RankingKey::calls), false) +
         "; posts: " + places_text(shown.of(RankingKey::posts), false);
}

// A line that the run says, as quoted in a finding: without its line end.
std::string quoted(const std::string& line) {
  // Cuts exactly one character, so the line must end with a single line-end character. The
  // finding's sentence stays open behind the quote, for callers that add to it.
  return "quorvane warns \"" + line.substr(0, line.size() - 1) + "\"";
}

// Positions count from 0 and records from 1: {0, 4, 6} gives "1, 5 and 7", {0, 4} gives "1 and 5".
// The test for the first position comes before the one for the last, or a single position would
// begin with " and ".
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

// Gives nothing when no history file stands there and either no period bulletin is in use or
// users.dat cannot be read. Without `today` the report still tells what the history holds, but
// neither the run's warnings nor which periods are about to end.
std::optional<HistoryReport> history_report(Disk& disk, const Settings& settings,
                                            const std::optional<Date>& today) {
  const std::vector<PeriodKind> kinds = period_kinds_in_use(settings);
  const bool there = disk.at_name(history_file_name()) != AtName::nothing;
  // Here the file's presence alone counts and its content is not read. The report gets a finding
  // but no lines, so print_history_report prints nothing for it.
  if (kinds.empty()) {
    if (!there) return std::nullopt;
    HistoryReport report;
    report.findings.push_back(
        std::string(kHistoryFileName) +
        " stands here, but config.cfg adds no period bulletin (WEEK, MONTH, YEAR, "
        "LASTWEEK, LASTMONTH or LASTYEAR): quorvane neither reads nor writes it");
    return report;
  }
  // The board's users, against which the run judges the history; a users.dat that
  // cannot be read is the setup's finding, and the run stops before.
  Result<BoardRecords> board = read_board_records(disk, settings);
  const bool judged = board.ok();
  if (!judged) {
    if (!there) return std::nullopt;
    // The empty board replaces the failed result so that *board can be used below; `judged`
    // remembers that it holds no real users.
    board = BoardRecords{};
  }
  StoredHistory stored = read_stored_history(disk);
  NightHistory night;
  if (judged || !stored.history)
    night = night_history(disk, std::move(stored), *board, settings, NightLook::check);
  else
    night.history = std::move(stored.history);
  HistoryReport report;
  // On a first run these lines are dropped, and a single line further down says that the lists are
  // about to start. With a fault, the words about keeping the bad file and starting again are
  // added just when nothing stops it from being set aside.
  for (const std::string& line : night.lines) {
    if (night.first_run) continue;
    if (night.fault)
      report.findings.push_back(
          std::string(kHistoryFileName) + " cannot be used: " + quoted(line) +
          (night.aside == AsideStop::none
               ? ", keeps it as " + std::string(kBadHistoryFileName) +
                     " and starts every period list again; put back a good "
                     "history.dat from the board's backup before the next run, or let "
                     "that run start them"
               : ""));
    else
      report.findings.push_back(quoted(line));
  }
  if ((night.fault && night.aside == AsideStop::none) || night.missing)
    report.amiss = "the period lists start again";
  // Set after the check for a new start, so that it wins where both hold: the screens that stay
  // old are what the report then names.
  if (night.leave) report.amiss = "the period bulletins keep their old screens";
  if (night.first_run)
    report.lines.push_back("none yet: the next run starts the period lists");
  // Past this point the history is dereferenced, so the report ends here without one. If it is
  // merely missing, no line is added, and the finding and `amiss` carry the news.
  if (!night.history) {
    if (night.fault || night.leave)
      report.lines.push_back("nothing that quorvane can use");
    return report;
  }
  const History& history = *night.history;
  report.lines.push_back(std::to_string(history.users.size()) + " users followed");
  // What the next run says of each kind, as it says it: a clock behind, a kind kept
  // that no line shows, one dropped.
  std::vector<std::string> warnings;
  // Needs both the date and the real board: with the empty one, the run would be worked out for a
  // board without users. Just the warnings are kept from the result.
  if (today && judged)
    warnings = run_periods(history, night.following, *board, kinds,
                           week_start_of(settings), *today, settings.path)
                   .warnings;
  for (const PeriodHistory& period : history.periods) {
    const std::string kind_name(period_word(period.kind));
    std::string line = kind_name + ": " + days(period.period.first, period.period.last) +
                       ", its baseline taken " + day_text(period.baseline_day) + " of " +
                       std::to_string(period.baseline.size()) + " users";
    // A kind that config.cfg does not show gets that remark in place of the one about its next
    // turn, even when its period is over.
    const bool shown = std::find(kinds.begin(), kinds.end(), period.kind) != kinds.end();
    if (!shown)
      line += "; no line of config.cfg shows it";
    else if (today && turn_of(&period, *today) == PeriodTurn::new_period)
      line += "; the next run ends it and starts a new " + kind_name;
    report.lines.push_back(line);
    report.lines.push_back(period.finished
                               ? finished_text(period.kind, *period.finished)
                               : "last " + kind_name + ": none has ended yet");
  }
  for (const std::string& warning : warnings) {
    // The warning is plain text, so its kind is found by building the clock warning for each
    // period and comparing whole strings; both must come from the same function, or the advice
    // about the date is lost. `today` is set here, since without it there are no warnings to go
    // through.
    const bool behind = std::any_of(
        history.periods.begin(), history.periods.end(), [&](const PeriodHistory& period) {
          return warning == clock_behind_history_warning(*today, period);
        });
    report.findings.push_back(
        behind ? "the clock is behind " + std::string(kHistoryFileName) + ": " +
                     quoted(warning) +
                     "; set the machine's date, and the period lists go on from there"
               : quoted(warning));
  }
  // The names that records share, as this run's users.dat has them.
  for (const SharedName& shared : night.following.shared)
    report.findings.push_back(
        "the name \"" + without_control_bytes(shared.name) + "\" is held by records " +
        records_text(shared.positions) + " of " + std::string(kUsersFileName) +
        ": quorvane leaves them out of every period bulletin; rename or delete all "
        "but one of them on the board");
  return report;
}

// Prints the lines alone; `findings` and `amiss` are left to the caller. A report may have
// findings and no lines, and then not even the heading appears.
void print_history_report(Console& console, const HistoryReport& report) {
  if (report.lines.empty()) return;
  print(console, "%s, as quorvane will read it:\n", history_file_name().c_str());
  for (const std::string& line : report.lines) print(console, "  %s\n", line.c_str());
  print(console, "\n");
}

}  // namespace quorvane
