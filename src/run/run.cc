// A run as its steps, in their order: where it was started, config.cfg, the bulletins'
// names, the board, the stock screens, the added bulletins, the period bulletins and
// history.dat; then the completion line, or the first stop.
#include "run/run.h"

#include <optional>
#include <string>
#include <utility>

#include "base/ascii.h"
#include "bulletins/bulletins.h"
#include "bulletins/screen_record.h"
#include "bulletins/screen_steps.h"
#include "history/period_settings.h"
#include "history/period_steps.h"
#include "platform/platform.h"
#include "run/messages.h"
#include "run/own_folder.h"
#include "settings/settings_step.h"
#include "templates/dates.h"
#include "users/board_version.h"
#include "version.h"

namespace quorvane {

namespace {

// Messages about memory want no flush of their own; the others are flushed, so that
// they stand before the pause's prompt.
bool flushes(Cause cause) {
  return cause != Cause::no_memory_for_screen && cause != Cause::no_memory;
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
         "Writes the top-users bulletins of a Mystic BBS 1.07 board into its text" +
         sep +
         "\n"
         "folder from the board's data" +
         sep +
         "users.dat: topstat1.ans (uploads and\n"
         "downloads) from the template topud.ans and topstat2.ans (calls and posts)\n"
         "from toppc.ans, each with its ASCII twin (.asc), and each bulletin that\n"
         "config.cfg adds: the samples topall.ans (the board at a glance),\n"
         "topmonth.ans (this month's leaders) and toplast.ans (last month's\n"
         "winners). The period bulletins count in history.dat, and screens.dat\n"
         "names the screens it has written; both stay in its own folder.\n"
         "\n"
         "It takes no options: start it from its own folder, the one that holds\n"
         "config.cfg and the templates, as the nightly event does. The manual is\n"
         "README.TXT in that folder; " +
         (windows ? "QUORVANE-CHECK.EXE" : "quorvane-check") +
         " checks the setup and the\n"
         "templates before a run.\n";
}

int stop_with_fatal_error(Console& console, const Error& error) {
  console.write(error.message());
  if (flushes(error.cause())) console.flush();
  console.pause();
  return 1;
}

namespace {

// The steps of a run after its banner, in their order: the first stop ends it. Each
// step tells its own warnings on the console as it goes.
Status run_steps(Env& env) {
  if (Status here = check_started_in_own_folder(env); !here.ok()) return here;
  Settings settings;
  // A warning's advice to write a bulletin's line names the stop that line would make.
  if (Status read = read_run_settings(env, settings, judge_bulletin_advice); !read.ok())
    return read;
  // A bulletin's name that cannot be taken stops the run before anything is written.
  if (Status names = check_bulletin_names(settings); !names.ok()) return names;
  const std::optional<Date> today = env.clock.today();
  // So does a bulletin's screen that stands in the text folder and that quorvane did
  // not write; a period bulletin's is written only on a day that the clock tells.
  const ScreenLook screens = look_at_screens(
      env.disk, settings, !period_kinds_in_use(settings).empty() && today.has_value());
  if (Status ours = screens_stop(screens, settings); !ours.ok()) return ours;
  if (Status board = check_run_board(env, settings); !board.ok()) return board;
  const std::string date = run_date_text(today, settings.dates);
  RunPeriods periods = start_run_periods(env, settings, today);
  // The period lists follow the users of the last stock report's pass, whose standings
  // the added bulletins show: users.dat is not read again for them.
  Result<BoardStandings> standings =
      write_stock_screens(env, settings, date, period_users_visitor(periods));
  if (!standings.ok()) return standings.error();
  // The record names every screen of the run before the first bulletin's is written,
  // so that a night that stops after it still knows its screens.
  if (Status claimed = claim_run_screens(env, screens, settings); !claimed.ok())
    return claimed;
  if (settings.bulletins.empty()) return {};
  const BulletinContent content{std::move(*standings), date};
  if (Status done = write_alltime_bulletins(env, settings, content); !done.ok())
    return done;
  // The period bulletins after the all-time ones; history.dat after every screen.
  if (Status done = write_period_bulletins(env, settings, periods, date); !done.ok())
    return done;
  return keep_run_history(env, periods);
}

}  // namespace

int run_quorvane(Env& env) {
  env.console.write(banner());
  env.console.flush();
  if (Status done = run_steps(env); !done.ok())
    return stop_with_fatal_error(env.console, done.error());
  env.console.write(kCompletedNotice);
  return 0;
}

}  // namespace quorvane
