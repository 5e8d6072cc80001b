// One report run's parts: its users and leaders, and each of its screens filled and
// written.
#ifndef QUORVANE_REPORTS_REPORT_H_
#define QUORVANE_REPORTS_REPORT_H_

#include <functional>
#include <string>

#include "base/error.h"
#include "disk/disk.h"
#include "reports/report_descriptor.h"
#include "settings/settings.h"
#include "users/user_file.h"

namespace quorvane {

// The template's path: the current folder and its name.
std::string template_file_name(const ScreenDescriptor& screen);

// `path` followed by text\ and the screen's file name.
std::string screen_file_name(const ScreenDescriptor& screen, const Settings& settings);

// The screen's name as the warning line names it: text\ and its file name.
std::string screen_in_text_folder(const ScreenDescriptor& screen);

// The leaders of a report's two rankings, and what the pass over users.dat found: the
// one way a run, quorvane-check and the fuzzers get them.
Result<RankedUsers> report_users(Disk& disk, const ReportDescriptor& report,
                                 const Settings& settings);

// What writing one screen did.
struct ScreenWritten {
  bool written = false;  // false for a twin whose template is not there
  int tokens_left = 0;   // places where a token of the report still stands on it
};

// The template's part of a report run for one screen: reads its template, fills it
// whole with the leaders, and only then replaces the screen file.
Result<ScreenWritten> write_screen(Disk& disk, const ReportDescriptor& report,
                                   const ScreenDescriptor& screen,
                                   const Settings& settings, const Leaders& leaders);

// Told of each screen as soon as it is written.
using ScreenWrittenHandler =
    std::function<void(const ScreenDescriptor& screen, const ScreenWritten& written)>;

// Produces one report from start to end: its users and leaders, then each of its
// screens, the ANSI one first.
Status run_report(Disk& disk, const ReportDescriptor& report, const Settings& settings,
                  const ScreenWrittenHandler& on_written);

}  // namespace quorvane

#endif  // QUORVANE_REPORTS_REPORT_H_
