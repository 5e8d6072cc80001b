// What quorvane makes of config.cfg where it differs from what the sysop wrote: lines
// that look like settings but are ignored or read otherwise, a file saved as UTF-16,
// chunk sizes that are no numbers, a path without its final separator, excluded names
// that leave no one out. Found with quorvane's own parser.
#ifndef QUORVANE_CHECK_CONFIG_FINDINGS_H_
#define QUORVANE_CHECK_CONFIG_FINDINGS_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "users/user_file.h"

namespace quorvane {

struct ConfigFinding {
  int line;          // from 1; 0 for the file as a whole
  std::string text;  // what is wrong, what quorvane makes of it, what to write instead
};

// The findings for config.cfg's text as text mode reads it, in the order of its lines,
// those about the file as a whole first, a missing PATH last. With `counts` from a pass
// over users.dat with these settings, excluded names that left no one out are found too.
std::vector<ConfigFinding> config_findings(std::string_view text,
                                           const UserCounts* counts = nullptr);

// True for a text saved as UTF-16: it begins with a byte order mark, or every other byte
// is a NUL.
bool is_utf16(std::string_view text);

// PATH as the board's file names can be appended to it: without the blanks at its end,
// and ending with a separator; nothing when it needs no change, or is empty.
std::optional<std::string> fixed_path(std::string_view path);

}  // namespace quorvane

#endif  // QUORVANE_CHECK_CONFIG_FINDINGS_H_
