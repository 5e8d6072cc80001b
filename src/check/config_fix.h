// quorvane-check --fix: the settings of config.cfg that a run would meet wrong, written
// right where that is safe: line ends of a CR alone, keys spelt otherwise than quorvane
// reads them, values without their double quotes, the chunk sizes at which tokens are
// cut, and a PATH without its final separator. Every other byte of config.cfg stays as
// it is.
#ifndef QUORVANE_CHECK_CONFIG_FIX_H_
#define QUORVANE_CHECK_CONFIG_FIX_H_

#include <string>
#include <string_view>
#include <vector>

#include "disk/disk.h"
#include "templates/report_descriptor.h"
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
  int line_ends = 0;                  // line ends of a CR alone, now CR LF
};

// config.cfg's bytes with each edit's value put in place of the value of its key's
// deciding line, between the line's quotes; every other byte as it was, the line ends
// and what follows an end-of-file byte included. `text` is what text-mode reading
// gives of the bytes. An edit whose line holds no double quote, or whose value is
// already that, is not made.
EditedConfig edit_config(std::string_view bytes, std::string_view text,
                         const std::vector<ConfigEdit>& edits);

// config.cfg's bytes mended where its findings have one way to write a line: when a CR
// alone ends a line, every CR before the first end-of-file byte that no LF follows
// becomes CR LF (the changes then count the lines so made); then each line whose key
// is spelt otherwise than quorvane reads it, or whose value lacks its double quotes, is
// written with the key as quorvane reads it and the value in quotes.
EditedConfig mend_config(std::string_view bytes);

// The edits of `second`, made on the bytes that `first` gave, with the changes of
// both: each line once, from before the first to after the second.
EditedConfig edited_after(const EditedConfig& first, const EditedConfig& second);

// What --fix would write for the setup: without fixed fields, for each report whose
// tokens are cut at its chunk size, the size from 10 to 150 nearest to it at which
// every token of its templates (the ANSI one and the ASCII twin, where it is there) is
// replaced (with fixed fields no chunk size is used, and none is changed); and PATH
// without the blanks at its end and with its final separator. `notes` gets what cannot
// be fixed so.
std::vector<ConfigEdit> config_edits(Disk& disk, const Settings& settings,
                                     std::vector<std::string>* notes);

// All that --fix writes into config.cfg's `bytes`: the mends, then the edits for the
// setup with the settings of the mended lines. `notes` gets what it leaves as it is:
// each finding of config.cfg as it will be, and what config_edits cannot fix.
EditedConfig fixed_config(Disk& disk, std::string_view bytes,
                          std::vector<std::string>* notes);

}  // namespace quorvane

#endif  // QUORVANE_CHECK_CONFIG_FIX_H_
