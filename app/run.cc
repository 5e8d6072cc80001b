// The fixed order of a run: settings, the board's version, report 1, report 2, done.
#include "app/run.h"

#include <cstdio>

#include "platform/platform.h"
#include "reports/encoding.h"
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
    case Cause::started_elsewhere:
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
  // A cause that the switch does not list also comes here and gets the line end and the flush.
  return true;
}

// The line that tells the sysop that tokens still stand on a screen just written.
std::string tokens_left_warning(const ReportDescriptor& report,
                                const ScreenDescriptor& screen, const Settings& settings,
                                int tokens_left) {
  // chunk_size is a pointer to a member of Settings, so the report itself picks which setting is
  // read.
  const int32_t size = settings.*report.chunk_size;
  // With 1 token left at size 0 the line says "1 token" and "with the whole template as one
  // chunk"; with 3 left at size 200 it says "3 tokens" and "at chunk size 200".
  return "Warning: " + std::string(screen.template_name) + " leaves " +
         std::to_string(tokens_left) + (tokens_left == 1 ? " token" : " tokens") +
         " on " + screen_in_text_folder(screen) +
         (size < 1 ? std::string(" with the whole template as one chunk")
                   : " at chunk size " + std::to_string(size)) +
         " (quorvane-check " + std::string(screen.template_name) + " shows which)";
}

// A warning: a line of its own in the night's log; the run goes on.
void warn(const std::string& line) {
  std::fputs((line + "\n").c_str(), stdout);
}

}  // namespace

// QUORVANE_VERSION is joined to the text around it at compile time, so it has to be a string
// literal.
std::string banner() {
  return std::string("Quorvane v" QUORVANE_VERSION " <") + platform_name() +
         "> Top users for your board, by the Quorvane team\n"
         "- For Mystic BBS 1.07.03 - \n"
         "\n";
}

// Looks only at the first argument and wants an exact match: "--help" counts, but "--HELP", or
// "--help" in second place, does not.
bool asks_for_usage(int argc, const char* const* argv) {
  if (argc < 2) return false;
  const std::string_view first = argv[1];
  return first == "/?" || first == "-?" || first == "-h" || first == "--help";
}

// The path separator alone decides between the Windows spelling of the program names and paths and
// the other one.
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

// Writes the message by its length, then waits in pause(). The 1 it returns becomes the exit
// status of the run.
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
  // This has to stay ahead of the config step: a run started in the wrong folder must stop before
  // a default config file is created.
  if (Status here = check_started_in_own_folder(disk); !here.ok())
    return stop_with_fatal_error(here.error());
  if (!config_exists(disk)) {
    std::fputs("\nConfig file is missing: Recreating..\n", stdout);
    if (Status written = write_default_config(disk); !written.ok())
      return stop_with_fatal_error(written.error());
  }
  // A config file that was just created is read back here like any other, so both cases share one
  // path from here on.
  const Result<Settings> settings = read_config(disk);
  if (!settings.ok()) return stop_with_fatal_error(settings.error());
  const Result<BoardVersionCheck> board = check_board_version(disk, *settings);
  if (!board.ok()) return stop_with_fatal_error(board.error());
  // Board data that cannot be read costs only a warning; a check that fails has already ended the
  // run above.
  if (board->unreadable) warn(std::string(kUnreadableBoardDataWarning));
  // Declared outside the loop, so that the part record is told once a run even when both reports
  // meet it.
  bool part_record_told = false;
  for (const ReportDescriptor* report : kReports) {
    // Each warning comes at its moment in the run, before anything later.
    ReportEvents events;
    // The callbacks hold references to locals of this pass of the loop, so they may be called only
    // while run_report is at work.
    events.users_read = [&](const UserCounts& counts) {
      if (counts.part_bytes == 0 || part_record_told) return;
      part_record_told = true;
      warn("Warning: users.dat ends in a part record of " +
           std::to_string(counts.part_bytes) + " bytes; is it a Mystic 1.07 user file?");
    };
    events.template_read = [&](const ScreenDescriptor& screen, std::string_view art) {
      if (is_saved_as_utf8(art))
        warn("Warning: " + std::string(screen.template_name) +
             " is saved as UTF-8; save it as CP437 (DOS) text");
    };
    events.screen_written = [&](const ScreenDescriptor& screen,
                                const ScreenWritten& written) {
      if (written.tokens_left > 0)
        warn(tokens_left_warning(*report, screen, *settings, written.tokens_left));
    };
    // The first report that fails ends the run, and the reports after it are not started.
    if (Status done = run_report(disk, *report, *settings, events); !done.ok())
      return stop_with_fatal_error(done.error());
  }
  std::fputs("Program Completed!\n", stdout);
  // Warnings do not change the exit status: a run that only warned still gives 0.
  return 0;
}

}  // namespace quorvane
