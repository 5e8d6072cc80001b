// The texts of the messages about config.cfg.
#include "settings/messages.h"

#include "base/ascii.h"

namespace quorvane {

// The cause tells this failure from an unreadable file without comparing texts.
Error config_not_created(const std::string& config_name) {
  return Error(Cause::config_not_created, "\n\nError Creating: " + config_name + "\n");
}

Error config_unreadable(const std::string& config_name) {
  return Error(Cause::config_unreadable,
               "Couldn't Open Config File For Reading:\n " + config_name + "\n");
}

// A finding can echo a line of config.cfg, so it is filtered before the line end is added.
std::string config_warning(std::string_view finding) {
  return "Warning: " + without_control_bytes(finding) + "\n";
}

}  // namespace quorvane
