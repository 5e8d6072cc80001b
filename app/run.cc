// The fixed order of a run: settings, report 1, report 2, done.
#include "app/run.h"

#include <cstdio>

#include "platform/platform.h"
#include "reports/report.h"
#include "settings/config.h"
#include "settings/settings.h"
#include "version.h"

namespace quorvane {

std::string banner() {
  return std::string("Quorvane v" QUORVANE_VERSION " <") + platform_name() +
         "> Top users for your board, by the Quorvane team\n"
         "- For Mystic BBS 1.07.03 - \n"
         "\n";
}

int stop(const Error& error) {
  std::fwrite(error.message.data(), 1, error.message.size(), stdout);
  if (error.kind == Error::Kind::file) {
    std::fputs("\n", stdout);
    std::fflush(stdout);
  }
  pause();
  return 1;
}

int run_quorvane(Disk& disk) {
  Settings settings;
  std::fputs(banner().c_str(), stdout);
  std::fflush(stdout);
  Error error;
  if (!config_exists(disk)) {
    std::fputs("\nConfig file is missing: Recreating..\n", stdout);
    if (!write_default_config(disk, &error)) return stop(error);
  }
  if (!read_config(disk, &settings, &error)) return stop(error);
  for (const ReportDescriptor* report : kReports) {
    if (!run_report(disk, *report, settings, &error)) return stop(error);
  }
  std::fputs("Program Completed!\n", stdout);
  return 0;
}

}  // namespace quorvane
