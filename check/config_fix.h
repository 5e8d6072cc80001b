// quorvane-check --fix: the settings of config.cfg that a run would meet wrong, written
// right where that is safe: the chunk sizes at which tokens are cut, and a PATH
// without its final separator. Every other byte of config.cfg stays as it is.
#ifndef QUORVANE_CHECK_CONFIG_FIX_H_
#define QUORVANE_CHECK_CONFIG_FIX_H_

#include <string>
#include <string_view>
#include <vector>

#include "disk/disk.h"
#include "reports/report_descriptor.h"
#include "settings/config.h"
#include "settings/settings.h"

namespace quorvane {

// A value to write into the line that decides a key: the last one quorvane reads as it.
struct ConfigEdit {
  ConfigKey key;
  std::string value;
};

// A line of config.cfg, as quorvane reads it, before and after --fix.
struct ConfigChange {
  int line;  // from 1
  std::string before;
  std::string after;
};

struct EditedConfig {
  std::string bytes;                  // all of config.cfg, with the edits made
  std::vector<ConfigChange> changes;  // in the order of the lines
};

// config.cfg's bytes with each edit's value put in place of the value of its key's
// deciding line, between the line's quotes; every other byte as it was, the line ends
// and what follows an end-of-file byte included. `text` is what text-mode reading
// gives of the bytes. An edit whose line holds no double quote, or whose value is
// already that, is not made.
EditedConfig edit_config(std::string_view bytes, std::string_view text,
                         const std::vector<ConfigEdit>& edits);

// What --fix would write for the setup: without fixed fields, for each report whose
// tokens are cut at its chunk size, the size from 10 to 150 nearest to it at which
// every token of its templates (the ANSI one and the ASCII twin, where it is there) is
// replaced (with fixed fields no chunk size is used, and none is changed); and PATH
// without the blanks at its end and with its final separator. `notes` gets what cannot
// be fixed so.
std::vector<ConfigEdit> config_edits(Disk& disk, const Settings& settings,
                                     std::vector<std::string>* notes);

}  // namespace quorvane

#endif  // QUORVANE_CHECK_CONFIG_FIX_H_
