// One report run: users, rankings, the template expanded, the screen written.
#ifndef QUORVANE_REPORTS_REPORT_H_
#define QUORVANE_REPORTS_REPORT_H_

#include <string>

#include "platform/disk.h"
#include "platform/error.h"
#include "reports/report_descriptor.h"
#include "settings/settings.h"

namespace quorvane {

// The template's path: the current folder and its name.
std::string template_file_name(const ReportDescriptor& report);

// `path` followed by text\ and the screen's file name.
std::string screen_file_name(const ReportDescriptor& report, const Settings& settings);

// Produces one report from start to end: reads users.dat, ranks its users, and then
// writes the screen.
bool run_report(Disk& disk, const ReportDescriptor& report, const Settings& settings,
                Error* error);

// The template's part of a report run: reads the template, expands it whole with the
// leaders, and only then replaces the screen file.
bool write_screen(Disk& disk, const ReportDescriptor& report, const Settings& settings,
                  const Leaders& leaders, Error* error);

}  // namespace quorvane

#endif  // QUORVANE_REPORTS_REPORT_H_
