// What a run says about config.cfg: its stops when the file cannot be made or read, and
// the warning line of a finding. Every message ends with its line end.
#ifndef QUORVANE_SETTINGS_MESSAGES_H_
#define QUORVANE_SETTINGS_MESSAGES_H_

#include <string>
#include <string_view>

#include "base/error.h"

namespace quorvane {

// The line of a run that finds no config.cfg, before it writes the default one.
inline constexpr std::string_view kConfigMissingNotice =
    "\nConfig file is missing: Recreating..\n";

Error config_not_created(const std::string& config_name);
Error config_unreadable(const std::string& config_name);
Error config_in_utf16(const std::string& config_name);

// What quorvane-check finds in config.cfg, where the run names it too.
std::string config_warning(std::string_view finding);

}  // namespace quorvane

#endif  // QUORVANE_SETTINGS_MESSAGES_H_
