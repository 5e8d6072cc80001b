// The report pipeline shared by both reports and their screens.
#include "reports/report.h"

#include <new>

#include "board/messages.h"
#include "platform/platform.h"
#include "reports/expand.h"

namespace quorvane {

// Makes one report's screens from the users file and the templates. run_report ranks the users
// once and hands the same leaders to write_screen for each of the report's screens; the first
// error ends the run and goes back to the caller. write_screen expands a template in memory before
// it replaces the screen file, and passes the paths listed here along with the write.
std::vector<std::string> files_kept_from_screens(const Settings& settings) {
  // One line for each file that the board or quorvane adds.
  std::vector<std::string> files = {users_file_name(settings),
                                    board_data_file_name(settings), config_file_name()};
  // The templates of both reports are listed, whichever one is running.
  for (const ReportDescriptor* report : kReports)
    for (const ScreenDescriptor& screen : report->screens)
      files.push_back(template_file_name(screen));
  return files;
}

// Gives an error only when none of the files is in the current folder and at least one is in the
// program's own. With files in neither folder, or in both, the run goes on.
Status check_started_in_own_folder(Disk& disk) {
  const std::optional<std::string> own = program_folder();
  const std::optional<std::string> here = current_folder();
  // Without both folders there is nothing to compare, so the check passes.
  if (!own || !here) return {};
  std::vector<std::string> files = {std::string(kConfigFileName)};
  for (const ReportDescriptor* report : kReports)
    files.emplace_back(report->ansi().template_name);
  auto any_in = [&](const std::string& folder) {
    for (const std::string& file : files)
      if (disk.probe_text(folder + separator() + file) != Probe::missing) return true;
    // Any answer but missing counts as found, even for a file that could not be read as text.
    return false;
  };
  if (any_in(*here) || !any_in(*own)) return {};
  return started_elsewhere(*own, *here);
}

Result<RankedUsers> report_users(Disk& disk, const ReportDescriptor& report,
                                 const Settings& settings) {
  return rank_users(disk, settings, report.first_key, report.second_key);
}

Result<ScreenWritten> write_screen(Disk& disk, const ReportDescriptor& report,
                                   const ScreenDescriptor& screen,
                                   const Settings& settings, const Leaders& leaders,
                                   const TemplateReadHandler& on_read) {
  const std::string template_name = template_file_name(screen);
  // A missing template is a normal result only for a screen that can do without one; for the
  // others the read below fails and gives the error.
  if (!screen.needs_template && disk.probe_text(template_name) == Probe::missing)
    return ScreenWritten{};
  // The whole template is read and filled before the screen is touched.
  std::string text;
  try {
    const std::optional<std::string> art = disk.read_text(template_name);
    if (!art) return template_unreadable(screen);
    if (on_read) on_read(screen, *art);
    text = expand_template(*art, settings.*report.chunk_size, report, leaders,
                           field_rules(settings));
  } catch (const std::bad_alloc&) {
    // The filled screen is held whole in memory until it is written.
    return no_memory_for_screen();
  }

  const std::string screen_name = screen_file_name(screen, settings);
  if (const Written written =
          disk.replace_text(screen_name, text, files_kept_from_screens(settings));
      !written.ok())
    return screen_not_written(screen, settings, written);
  // Counted in the filled text, so a token cut by a chunk border, a repeated one or one that a
  // user's name brought in counts too.
  return ScreenWritten{true, count_tokens(text, report)};
}

Status run_report(Disk& disk, const ReportDescriptor& report, const Settings& settings,
                  const ReportEvents& events) {
  const Result<RankedUsers> users = report_users(disk, report, settings);
  if (!users.ok()) return users.error();
  if (events.users_read) events.users_read(users->counts);
  for (const ScreenDescriptor& screen : report.screens) {
    const Result<ScreenWritten> written = write_screen(
        disk, report, screen, settings, users->leaders, events.template_read);
    // Screens written before the failing one stay as they are.
    if (!written.ok()) return written.error();
    if (events.screen_written) events.screen_written(screen, *written);
  }
  return {};
}

}  // namespace quorvane
