// The fixed order of a run: settings, the board's version, report 1, report 2, done.
#include "run/run.h"

#include <cstdio>

#include "base/ascii.h"
#include "bulletins/bulletins.h"
#include "bulletins/messages.h"
#include "bulletins/report.h"
#include "history/board_records.h"
#include "history/history_store.h"
#include "history/messages.h"
#include "history/period_run.h"
#include "history/period_settings.h"
#include "platform/clock.h"
#include "platform/platform.h"
#include "run/messages.h"
#include "run/own_folder.h"
#include "settings/config.h"
#include "settings/config_findings.h"
#include "settings/messages.h"
#include "settings/settings.h"
#include "templates/chunks.h"
#include "templates/dates.h"
#include "templates/messages.h"
#include "users/board_version.h"
#include "users/messages.h"
#include "version.h"

namespace quorvane {

namespace {

// Messages about memory want no flush of their own; the others are flushed, so that
// they stand before the pause's prompt.
bool flushes(Cause cause) {
  return cause != Cause::no_memory_for_screen && cause != Cause::no_memory;
}

// A line of its own in the night's log, a warning among them; the run goes on.
void say(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
}

}  // namespace

std::string banner() {
  return std::string("Quorvane v" QUORVANE_VERSION " <") + platform_name() +
         "> Top users for your board, by the Quorvane team\n"
         "- For Mystic BBS 1.07.03 - \n"
         "\n";
}

bool asks_for_usage(int argc, const char* const* argv) {
  if (argc < 2) return false;
  // The ways DOS and Windows programs, and Linux ones, are asked, A-Z in either case.
  const std::string first = lower_case_ascii(argv[1]);
  for (const std::string_view word : {"/?", "-?", "/h", "-h", "/help", "-help", "--help"})
    if (first == word) return true;
  return false;
}

std::string usage() {
  const bool windows = separator() == '\\';
  const std::string sep(1, separator());
  return std::string("Usage: ") + (windows ? "QUORVANE.EXE" : "quorvane") +
         "\n"
         "\n"
         "Writes the two top-users bulletins of a Mystic BBS 1.07 board,\n"
         "text" +
         sep + "topstat1.ans (uploads and downloads) and text" + sep +
         "topstat2.ans (calls and\n"
         "posts), and their ASCII twins, from the board's data" +
         sep +
         "users.dat and the\n"
         "templates topud.ans and toppc.ans.\n"
         "\n"
         "It takes no options: start it from its own folder, the one that holds\n"
         "config.cfg and the templates, as the nightly event does. The manual is\n"
         "README.TXT in that folder; " +
         (windows ? "QUORVANE-CHECK.EXE" : "quorvane-check") +
         " checks the setup and the\n"
         "templates before a run.\n";
}

int stop_with_fatal_error(const Error& error) {
  say(error.message());
  if (flushes(error.cause())) std::fflush(stdout);
  pause();
  return 1;
}

int run_quorvane(Disk& disk) {
  std::fputs(banner().c_str(), stdout);
  std::fflush(stdout);
  if (Status here = check_started_in_own_folder(disk); !here.ok())
    return stop_with_fatal_error(here.error());
  if (!config_exists(disk)) {
    say(kConfigMissingNotice);
    if (Status written = write_default_config(disk); !written.ok())
      return stop_with_fatal_error(written.error());
  }
  const Result<std::string> config = read_config_text(disk);
  if (!config.ok()) return stop_with_fatal_error(config.error());
  // What the checker finds in config.cfg that the sysop must hear of every night comes
  // now, before anything later can stop the run; the settings are read as they are.
  for (const ConfigFinding& finding : config_warnings(*config))
    say(config_warning(finding.text));
  Settings settings;
  parse_config_text(*config, settings);
  // A bulletin's name that cannot be taken stops the run before anything is written.
  if (Status names = check_bulletin_names(settings); !names.ok())
    return stop_with_fatal_error(names.error());
  const Result<BoardVersionCheck> board = check_board_version(disk, settings);
  if (!board.ok()) return stop_with_fatal_error(board.error());
  if (board->unreadable) say(unreadable_board_data_warning());
  bool part_record_told = false;
  const std::optional<Date> today = LocalClock().today();
  const std::string date = run_date_text(today, settings.dates);
  // The period lists: history.dat is read and written only for a period bulletin, and
  // only on a day that the clock tells.
  const std::vector<PeriodKind> kinds = period_kinds_in_use(settings);
  if (!kinds.empty() && !today) say(no_date_warning());
  const bool periods = !kinds.empty() && today.has_value();
  RunHistory history;
  BoardRecords records;
  if (periods) {
    history = start_run_history(disk);
    if (!history.warning.empty()) say(history.warning);
    if (history.history) reserve_for_history(records, *history.history);
  }
  // The standings of the last stock report's pass, which the added bulletins show.
  BoardStandings standings;
  // Each warning comes at its moment in the run, before anything later.
  const TemplateReadHandler template_read = [&](const ScreenDescriptor& screen,
                                                const TemplateFindings& found) {
    if (found.saved_as_utf8) say(utf8_template_warning(screen));
    for (const LookAlike& look_alike : found.look_alikes)
      say(look_alike_warning(screen, place_words(look_alike.place), look_alike.text,
                             look_alike_words(look_alike)));
    if (found.look_alike_count > found.look_alikes.size())
      say(more_look_alikes_warning(screen,
                                   found.look_alike_count - found.look_alikes.size()));
    if (!found.codes_before.empty()) {
      const CodeBeforeName& first = found.codes_before.front();
      say(code_before_name_warning(screen, place_words(first.place), first.token,
                                   code_before_words(first.code),
                                   found.code_before_count - 1));
    }
  };
  for (const ReportDescriptor* report : kReports) {
    ReportEvents events;
    events.users_read = [&](const UserCounts& counts) {
      if (counts.part_bytes == 0 || part_record_told) return;
      part_record_told = true;
      say(part_record_warning(counts.part_bytes));
    };
    // The period lists follow the users of the last pass, whose standings the added
    // bulletins show.
    if (periods && report == kReports.back())
      events.record_read = board_records_visitor(records);
    events.template_read = template_read;
    events.screen_written = [&](const ScreenDescriptor& screen,
                                const ScreenWritten& written) {
      if (written.left_standing) say(left_standing_warning(screen));
      const int32_t size = settings.*(report->chunk_size);
      if (written.tokens_left > 0)
        say(tokens_left_warning(screen, size, reads_whole_template(size),
                                written.tokens_left));
    };
    Result<BoardStandings> done = run_report(disk, *report, settings, events, date);
    if (!done.ok()) return stop_with_fatal_error(done.error());
    standings = std::move(*done);
  }
  // The added bulletins show the standings of the last pass: users.dat is not read
  // again for them.
  if (!settings.bulletins.empty()) {
    ReportEvents events;
    events.template_read = template_read;
    events.screen_written = [&](const ScreenDescriptor& screen,
                                const ScreenWritten& written) {
      if (written.left_standing) say(left_standing_warning(screen));
    };
    const BulletinContent content{std::move(standings), date};
    for (const AddedBulletin& bulletin : settings.bulletins)
      if (bulletin.kind == BulletinKind::alltime)
        if (Status done = run_bulletin(disk, bulletin, settings, content, events);
            !done.ok())
          return stop_with_fatal_error(done.error());
    // The period bulletins after the all-time ones, in the order of their lines; the
    // history is written after every screen.
    if (periods) {
      const PeriodRun run = run_periods(std::move(history.history), std::move(records),
                                        kinds, week_start_of(settings), *today);
      for (const std::string& warning : run.warnings) say(warning);
      for (const AddedBulletin& bulletin : settings.bulletins) {
        const std::optional<PeriodKind> kind = period_kind_of(bulletin.kind);
        if (!kind) continue;
        const BulletinContent shown = period_bulletin_content(
            *run.of(*kind), shows_last_period(bulletin.kind), date, settings);
        if (Status done = run_bulletin(disk, bulletin, settings, shown, events);
            !done.ok())
          return stop_with_fatal_error(done.error());
      }
      if (run.next)
        if (Status kept = write_stored_history(disk, *run.next); !kept.ok())
          return stop_with_fatal_error(kept.error());
    }
  }
  say(kCompletedNotice);
  return 0;
}

}  // namespace quorvane
