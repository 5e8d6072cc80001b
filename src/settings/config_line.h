// One line of config.cfg as it looks to the sysop, beside how quorvane reads it: what
// the run's warnings and quorvane-check's other findings share.
#ifndef QUORVANE_SETTINGS_CONFIG_LINE_H_
#define QUORVANE_SETTINGS_CONFIG_LINE_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "settings/config.h"
#include "settings/config_findings.h"

namespace quorvane::config_line {

// Without the blanks and tabs at its ends, and the CRs at its end.
std::string_view trimmed(std::string_view text);

// Where a line names a key, as the sysop meant it: the characters from "set" to the end
// of the key's name, or of the word written for it.
struct KeySpan {
  const ConfigKeyText* key;
  std::size_t from;
  std::size_t to;
};

// A line that looks like a setting: "set", blanks or tabs, and a key, in any case.
struct Apparent {
  KeySpan span;
  std::string_view gap;  // between "set" and the key
};
std::optional<Apparent> apparent_setting(std::string_view line);

// The value the sysop meant, where a line gives it: between the quotes, or what
// follows the key (an '=' before it left out), from `value_at` on.
std::string_view meant_value(std::string_view line, std::size_t value_at);

// Blanks, a sign and digits, and nothing else: what a chunk size should be.
bool is_number(std::string_view value);

// A chunk size as the sysop may have meant it: the number it begins with, else the
// default config.cfg's.
std::string meant_number(std::string_view value, const ConfigKeyText& key);

// What the default config.cfg sets for a key; empty for a key it does not set.
std::string default_value(const ConfigKeyText& key);

// "Set TOPUD \"66\"", the value echoed by its start; the same added to `text`.
std::string setting(const ConfigKeyText& key, std::string_view value);
std::string& append_setting(std::string& text, const ConfigKeyText& key,
                            std::string_view value);

// "66", or "0, the whole template as one chunk".
std::string chunk_size_text(int32_t size);

// "config.cfg line 4 [the line]: " and what is found there; a long line echoed by its
// start.
std::string where(int line, std::string_view text, std::string what);

// The one finding for a text in which a CR alone ends a line (see has_lone_cr).
ConfigFinding lone_cr_finding();

// The finding of one line that the run warns of, if it has one: "Set" and a word that
// is no key, a key in another case or after more than one blank, a value without
// double quotes, a FIELDS, DATES, SIZES or NUMBERS value that quorvane does not know.
// A remark has none.
std::optional<ConfigFinding> warned_line(int number, std::string_view line);
// The same for a line that does not begin as a remark, whose apparent setting
// (apparent_setting) is known, and the key quorvane reads it as (key_of_line) where
// known.
std::optional<ConfigFinding> warned_line(int number, std::string_view line,
                                         const std::optional<Apparent>& apparent,
                                         std::optional<const ConfigKeyText*> key);

}  // namespace quorvane::config_line

#endif  // QUORVANE_SETTINGS_CONFIG_LINE_H_
