// quorvane-check's report on history.dat: what a run would read there today, for each
// period kind the period, its baseline and the standings kept for its LAST bulletin,
// and what the run would warn of or set aside.
#ifndef QUORVANE_CHECK_HISTORY_REPORT_H_
#define QUORVANE_CHECK_HISTORY_REPORT_H_

#include <optional>
#include <string>
#include <vector>

#include "base/date.h"
#include "disk/disk.h"
#include "disk/env.h"
#include "settings/settings.h"

namespace quorvane {

struct HistoryReport {
  // Among the setup's findings: a history that the run would set aside, a clock behind
  // the history's period, a name that records of users.dat share.
  std::vector<std::string> findings;
  // What the history holds, a line each.
  std::vector<std::string> lines;
  // What the run's handling of history.dat changes of what callers see, for the
  // verdict: empty, or "the period lists start again" and the like.
  std::string amiss;
};

// history.dat read and judged as a run reads and judges it, measured against users.dat
// and `today` (nothing when the clock tells no day). Without a period bulletin in the
// settings, only the finding that the run leaves it alone, and nothing when none
// stands there. Changes no file.
std::optional<HistoryReport> history_report(Disk& disk, const Settings& settings,
                                            const std::optional<Date>& today);

// Prints what the history holds on standard output, under a heading; nothing where
// it holds no line.
void print_history_report(Console& console, const HistoryReport& report);

}  // namespace quorvane

#endif  // QUORVANE_CHECK_HISTORY_REPORT_H_
