// The run's steps of the period lists.
#include "history/period_steps.h"

#include <string>
#include <utility>
#include <vector>

#include "bulletins/report.h"
#include "bulletins/screen_steps.h"
#include "history/board_records.h"
#include "history/messages.h"
#include "history/night.h"
#include "history/period_run.h"
#include "history/period_settings.h"

namespace quorvane {

// Takes the period lists through the run, with one RunPeriods handed from step to step.
// start_run_periods fills in the kinds, the day and the stored history; the visitor gathers the
// users' records; write_period_bulletins spends both on the screens and leaves the next history,
// which keep_run_history writes. Where on() is false, the visitor is null and the bulletin step
// does nothing, so `next` stays empty and nothing is written.
RunPeriods start_run_periods(Env& env, const Settings& settings,
                             const std::optional<Date>& today) {
  RunPeriods periods;
  periods.kinds = period_kinds_in_use(settings);
  periods.today = today;
  if (!periods.kinds.empty() && !today) env.console.write(no_date_warning());
  if (!periods.on()) return periods;
  periods.history = read_stored_history(env.disk);
  if (periods.history.history)
    reserve_for_history(periods.records, *periods.history.history);
  return periods;
}

RecordVisitor period_users_visitor(RunPeriods& periods) {
  if (!periods.on()) return nullptr;
  return board_records_visitor(periods.records);
}

Status write_period_bulletins(Env& env, const Settings& settings, RunPeriods& periods,
                              const std::string& date) {
  if (!periods.on()) return {};
  // The history and the records are moved out, so this step can be taken once in a run; `today`
  // holds a day because on() was true.
  PeriodNight night =
      period_night(env.disk, std::move(periods.history), std::move(periods.records),
                   settings, *periods.today, NightLook::run);
  for (const std::string& line : night.lines) env.console.write(line);
  // history.dat left as it is: so are the period screens.
  if (!night.run) return {};
  const ReportEvents events = bulletin_warnings(env.console);
  const std::vector<std::string> kept = files_kept_from_screens(settings);
  for (const AddedBulletin& bulletin : settings.bulletins) {
    const std::optional<PeriodKind> kind = period_kind_of(bulletin.kind);
    if (!kind) continue;
    const BulletinContent shown = period_bulletin_content(
        *night.run->of(*kind), shows_last_period(bulletin.kind), date, settings);
    if (Status done = run_bulletin(env.disk, bulletin, settings, shown, events, kept);
        !done.ok())
      return done;
  }
  // Reached when no bulletin has failed: a failure returns above with `next` still empty, and
  // keep_run_history then leaves history.dat alone.
  periods.next = std::move(night.run->next);
  periods.old_kept = night.old_kept;
  return {};
}

Status keep_run_history(Env& env, const RunPeriods& periods) {
  if (!periods.next) return {};
  return write_stored_history(env.disk, *periods.next, periods.old_kept);
}

}  // namespace quorvane
