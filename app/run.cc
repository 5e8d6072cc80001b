// The fixed order of a run: settings, report 1, report 2, done.
#include "app/run.h"

#include <cstdio>

#include "platform/platform.h"
#include "reports/report.h"
#include "settings/config.h"
#include "settings/settings.h"

namespace quorvane {

std::string banner() {
  return std::string("Quorvane v1.02 <") + platform_name() +
         "> Top users for your board, by the Quorvane team\n"
         "- For Mystic BBS 1.07.03 - \n"
         "\n";
}

int run_quorvane() {
  Settings settings;
  std::fputs(banner().c_str(), stdout);
  std::fflush(stdout);
  if (!config_exists()) write_default_config();
  read_config(settings);
  run_report(report_instance(1), settings);
  run_report(report_instance(2), settings);
  std::fputs("Program Completed!\n", stdout);
  return 0;
}

}  // namespace quorvane
