// Telling a run started outside quorvane's own folder.
#include "run/own_folder.h"

#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "run/messages.h"
#include "settings/config.h"
#include "templates/report_descriptor.h"

namespace quorvane {

// Tells the two folders apart by the files they hold, not by comparing their paths, and only
// probes the disk.
Status check_started_in_own_folder(Env& env) {
  const std::optional<std::string>& own = env.program_folder;
  const std::optional<std::string>& here = env.current_folder;
  if (!own || !here) return {};
  std::vector<std::string> files = {std::string(kConfigFileName)};
  for (const ReportDescriptor* report : kReports)
    files.emplace_back(report->ansi().template_name);
  auto any_in = [&](const std::string& folder) {
    // Any answer but missing counts as found.
    for (const std::string& file : files)
      if (env.disk.probe_text(folder + separator() + file) != Probe::missing) return true;
    return false;
  };
  // One file here is enough: topud.ans without config.cfg lets the run go on. When both paths name
  // the same folder, one half of this test holds, so the run passes.
  if (any_in(*here) || !any_in(*own)) return {};
  return started_elsewhere(*own, *here);
}

}  // namespace quorvane
