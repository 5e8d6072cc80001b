// The report pipeline shared by both reports.
#include "reports/report.h"

#include <new>

#include "platform/platform.h"
#include "reports/expand.h"
#include "users/rankings.h"
#include "users/user_file.h"

namespace quorvane {

namespace {

// No memory for the expanded template, the part of a run that a chunk list once held.
Error template_memory_error() {
  return memory_error("Malloc Failed For Holding Parsed ANSI\n");
}

}  // namespace

std::string template_file_name(const ReportDescriptor& report) {
  return in_current_folder(report.template_name);
}

std::string screen_file_name(const ReportDescriptor& report, const Settings& settings) {
  std::string name = settings.path + "text";
  name += separator();
  name += report.screen_name;
  return name;
}

bool run_report(Disk& disk, const ReportDescriptor& report, const Settings& settings,
                Error* error) {
  UserList eligible_users;
  if (!collect_eligible_users(disk, settings, &eligible_users, error)) return false;
  Rankings rankings;
  if (!build_rankings(eligible_users, report.first_key, report.second_key, &rankings,
                      error))
    return false;
  Leaders leaders;
  try {
    leaders = leaders_of(rankings, report);
  } catch (const std::bad_alloc&) {
    *error = template_memory_error();
    return false;
  }
  return write_screen(disk, report, settings, leaders, error);
}

bool write_screen(Disk& disk, const ReportDescriptor& report, const Settings& settings,
                  const Leaders& leaders, Error* error) {
  // The whole template is read and expanded before the screen is touched.
  std::string screen;
  try {
    const std::string template_name = template_file_name(report);
    const std::optional<std::string> text = disk.read_text(template_name);
    if (!text) {
      *error = file_error("ERROR!!!!! Can't Open ANSI Template For Reading:\n " +
                          template_name);
      return false;
    }
    screen = expand_template(*text, settings.*report.chunk_size, report, leaders);
  } catch (const std::bad_alloc&) {
    *error = template_memory_error();
    return false;
  }

  const std::string screen_name = screen_file_name(report, settings);
  if (!disk.replace_text(screen_name, screen)) {
    *error = file_error("\n\nError creating ANSI " + screen_name);
    return false;
  }
  return true;
}

}  // namespace quorvane
