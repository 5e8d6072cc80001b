// The run's steps of the stock screens and the all-time bulletins.
#include "bulletins/screen_steps.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "bulletins/messages.h"
#include "settings/config.h"
#include "templates/messages.h"
#include "templates/report_descriptor.h"
#include "templates/template_findings.h"
#include "users/messages.h"

namespace quorvane {

namespace {

// A template's findings, each as soon as the template has been read.
TemplateReadHandler findings_warnings(Console& console) {
  // The handler keeps a reference to the console, not a copy, so the console must outlive every
  // ReportEvents that holds it.
  return [&console](const ScreenDescriptor& screen, const TemplateFindings& found) {
    if (found.saved_as_utf8) console.write(utf8_template_warning(screen));
    for (const LookAlike& look_alike : found.look_alikes)
      console.write(look_alike_warning(screen, place_words(look_alike.place),
                                       look_alike.text, look_alike_words(look_alike)));
    // The count can exceed the list, which then holds only some of the look-alikes. With 12
    // counted and 10 listed, ten warnings are followed by one that tells of 2 more.
    if (found.look_alike_count > found.look_alikes.size())
      console.write(more_look_alikes_warning(
          screen, found.look_alike_count - found.look_alikes.size()));
    if (!found.codes_before.empty()) {
      // Only the first code is described in full; the rest go into the warning as a number, so 3
      // codes give one line with a count of 2. The check for an empty list must come first, since
      // front() needs an element.
      const CodeBeforeName& first = found.codes_before.front();
      console.write(code_before_name_warning(screen, place_words(first.place),
                                             first.token, code_before_words(first.code),
                                             found.code_before_count - 1));
    }
  };
}

}  // namespace

ReportEvents bulletin_warnings(Console& console) {
  ReportEvents events;
  events.template_read = findings_warnings(console);
  events.screen_written = [&console](const ScreenDescriptor& screen,
                                     const ScreenWritten& written) {
    if (written.left_standing) console.write(left_standing_warning(screen));
  };
  return events;
}

Result<BoardStandings> write_stock_screens(Env& env, const Settings& settings,
                                           std::string_view date,
                                           const RecordVisitor& last_pass) {
  Console& console = env.console;
  // Declared outside the loop because each report reads the users again and would meet the same
  // part record; the flag lets only the first meeting speak.
  bool part_record_told = false;
  BoardStandings standings;
  for (const ReportDescriptor* report : kReports) {
    ReportEvents events;
    events.users_read = [&](const UserCounts& counts) {
      if (counts.part_bytes == 0 || part_record_told) return;
      part_record_told = true;
      console.write(part_record_warning(counts.part_bytes));
    };
    // Given to one report alone, so that the visitor isn't handed the records again by every
    // report's pass.
    if (report == kReports.back()) events.record_read = last_pass;
    events.template_read = findings_warnings(console);
    // This handler refers to the loop's own `report`, so it is valid only within this turn of the
    // loop.
    events.screen_written = [&](const ScreenDescriptor& screen,
                                const ScreenWritten& written) {
      if (written.left_standing) console.write(left_standing_warning(screen));
      // chunk_size is a pointer to a member of Settings, through which each report picks its own
      // setting.
      const int32_t size = settings.*(report->chunk_size);
      if (written.tokens_left > 0)
        console.write(tokens_left_warning(screen, size, reads_whole_template(size),
                                          written.tokens_left));
    };
    Result<BoardStandings> done = run_report(env.disk, *report, settings, events, date);
    // The first report that fails ends the step, and the reports after it are not run.
    if (!done.ok()) return done.error();
    // Each pass overwrites the one before, which leaves the last report's standings to return.
    standings = std::move(*done);
  }
  return standings;
}

Status write_alltime_bulletins(Env& env, const Settings& settings,
                               const BulletinContent& content) {
  // One set of handlers serves all the bulletins, since nothing in it depends on which bulletin is
  // running.
  const ReportEvents events = bulletin_warnings(env.console);
  const std::vector<std::string> kept = files_kept_from_screens(settings);
  for (const AddedBulletin& bulletin : settings.bulletins)
    if (bulletin.kind == BulletinKind::alltime)
      if (Status done = run_bulletin(env.disk, bulletin, settings, content, events, kept);
          !done.ok())
        return done;
  return {};
}

}  // namespace quorvane
