// What quorvane makes of config.cfg where it differs from what the sysop wrote: lines
// that look like settings but are ignored or read otherwise, line ends of a CR alone, a
// file saved as UTF-16, chunk sizes that are no numbers, a path without its final
// separator, excluded names that leave no one out. Found with quorvane's own parser;
// the run warns of some of them, and quorvane-check names them all.
#ifndef QUORVANE_SETTINGS_CONFIG_FINDINGS_H_
#define QUORVANE_SETTINGS_CONFIG_FINDINGS_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane {

// What a finding is about.
enum class ConfigProblem {
  utf16,           // the file is saved as UTF-16: no setting is read
  lone_cr,         // lines end with a CR alone: they are read as one
  no_key,          // "Set" and a word that is no key
  key_spelt,       // a key in another case, or more than one blank after "Set"
  unquoted,        // a setting line without double quotes
  remark,          // a '#' makes a setting line a remark
  not_a_number,    // a chunk size that is no number
  unknown_fields,  // a FIELDS value that fixes no field
  unknown_style,   // a DATES, SIZES or NUMBERS value that quorvane does not know
  empty_filler,    // an empty VACANT
  empty_name,      // an empty excluded name
  name_blanks,     // an excluded name with blanks at its ends
  unknown_name,    // an excluded name that no user has
  path,            // a PATH that is empty, lacks its final separator or ends with a blank
  no_path,         // no Set PATH line
  no_chunk_size,   // no line for a report's chunk size
};

struct ConfigFinding {
  int line;  // from 1; 0 for the file as a whole
  ConfigProblem problem;
  // "config.cfg line N [the line]: " and what is wrong, what quorvane makes of it and
  // what to write instead; for the file as a whole, a sentence of its own.
  std::string text;
  // The line as it is to be written, where the finding has one way to write it that
  // keeps everything else of the line: the key as quorvane reads it, the value in
  // double quotes.
  std::optional<std::string> mended = std::nullopt;
};

// Every finding, for quorvane-check, is check/config_review.h's.
// The findings that a run warns of, each on a line of its own as config.cfg is read:
// a line that looks like a setting but holds no key, a key in another case, a value
// without quotes, a FIELDS, DATES, SIZES or NUMBERS value that quorvane does not know,
// line ends of a CR alone. They are those of config_findings for which
// warned_by_run holds, in its words.
std::vector<ConfigFinding> config_warnings(std::string_view text);
bool warned_by_run(ConfigProblem problem);

// True for the findings by which callers see other screens than the lines of
// config.cfg make the sysop expect: a setting that is ignored, or read as another. A
// name that no user has is none: it may be of a user long gone.
bool changes_screens(ConfigProblem problem);

// True for a text saved as UTF-16: it begins with a byte order mark, or every other byte
// is a NUL.
bool is_utf16(std::string_view text);

// True when a CR alone ends a line that text follows: quorvane, which ends its lines
// at LF, reads that line and the next as one.
bool has_lone_cr(std::string_view text);

// PATH as the board's file names can be appended to it: without the blanks at its end,
// and ending with a separator; nothing when it needs no change, or is empty.
std::optional<std::string> fixed_path(std::string_view path);

}  // namespace quorvane

#endif  // QUORVANE_SETTINGS_CONFIG_FINDINGS_H_
