// The fixed order of a run: settings, the board's version, report 1, report 2, done.
#include "app/run.h"

#include <cstdio>

#include "platform/platform.h"
#include "reports/report.h"
#include "settings/config.h"
#include "settings/settings.h"
#include "users/board_version.h"
#include "version.h"

namespace quorvane {

namespace {

// Messages about memory carry their own line ends and want no flush of their own; the
// others get a line end and a flush, so that they stand before the pause's prompt.
bool ends_with_line_end(Cause cause) {
  switch (cause) {
    case Cause::no_memory_for_screen:
    case Cause::no_memory:
      return false;
    case Cause::config_not_created:
    case Cause::config_unreadable:
    case Cause::board_too_new:
    case Cause::users_unreadable:
    case Cause::template_unreadable:
    case Cause::screen_not_written:
    case Cause::bad_use:
    case Cause::preview_not_drawn:
      break;
  }
  return true;
}

// The line that tells the sysop that tokens still stand on a screen just written.
std::string tokens_left_warning(const ReportDescriptor& report,
                                const ScreenDescriptor& screen, const Settings& settings,
                                int tokens_left) {
  const int32_t size = settings.*report.chunk_size;
  return "Warning: " + std::string(screen.template_name) + " leaves " +
         std::to_string(tokens_left) + (tokens_left == 1 ? " token" : " tokens") +
         " on " + screen_in_text_folder(screen) +
         (size < 1 ? std::string(" with the whole template as one chunk")
                   : " at chunk size " + std::to_string(size)) +
         " (quorvane-check " + std::string(screen.template_name) + " shows which)\n";
}

}  // namespace

std::string banner() {
  return std::string("Quorvane v" QUORVANE_VERSION " <") + platform_name() +
         "> Top users for your board, by the Quorvane team\n"
         "- For Mystic BBS 1.07.03 - \n"
         "\n";
}

int stop_with_fatal_error(const Error& error) {
  std::fwrite(error.message().data(), 1, error.message().size(), stdout);
  if (ends_with_line_end(error.cause())) {
    std::fputs("\n", stdout);
    std::fflush(stdout);
  }
  pause();
  return 1;
}

int run_quorvane(Disk& disk) {
  std::fputs(banner().c_str(), stdout);
  std::fflush(stdout);
  if (!config_exists(disk)) {
    std::fputs("\nConfig file is missing: Recreating..\n", stdout);
    if (Status written = write_default_config(disk); !written.ok())
      return stop_with_fatal_error(written.error());
  }
  const Result<Settings> settings = read_config(disk);
  if (!settings.ok()) return stop_with_fatal_error(settings.error());
  const Result<BoardVersionCheck> board = check_board_version(disk, *settings);
  if (!board.ok()) return stop_with_fatal_error(board.error());
  if (board->unreadable)
    std::fputs((std::string(kUnreadableBoardDataWarning) + "\n").c_str(), stdout);
  for (const ReportDescriptor* report : kReports) {
    // Each warning comes right after its screen, before anything later.
    auto warn = [&](const ScreenDescriptor& screen, const ScreenWritten& written) {
      if (written.tokens_left > 0)
        std::fputs(
            tokens_left_warning(*report, screen, *settings, written.tokens_left).c_str(),
            stdout);
    };
    if (Status done = run_report(disk, *report, *settings, warn); !done.ok())
      return stop_with_fatal_error(done.error());
  }
  std::fputs("Program Completed!\n", stdout);
  return 0;
}

}  // namespace quorvane
