// config.cfg: its default content, its reading into Settings, and its writing.
#ifndef QUORVANE_SETTINGS_CONFIG_H_
#define QUORVANE_SETTINGS_CONFIG_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "disk/disk.h"
#include "settings/settings.h"

namespace quorvane {

// The 23 lines written when there is no config.cfg, without their line ends.
extern const std::array<std::string_view, 23> kDefaultConfig;

// The default content as text, every line ending with LF.
std::string default_config_text();

// False only when there is no config.cfg. One that is there but cannot be opened is not
// missing: reading it then fails, and it is never overwritten.
bool config_exists(Disk& disk);

// Makes config.cfg with the default content, as a new file: a link planted at its
// name, even a dangling one, is never followed.
Status write_default_config(Disk& disk);

// The settings that config.cfg sets, read line by line from their start values.
Result<Settings> read_config(Disk& disk);

// The keys of config.cfg, in the order a line is tried for them.
enum class ConfigKey { none, path, topud, toppc, exclude, fields, vacant };
struct ConfigKeyText {
  ConfigKey key;
  std::string_view text;
};
inline constexpr std::array<ConfigKeyText, 6> kConfigKeys = {{
    {ConfigKey::path, "Set PATH"},
    {ConfigKey::topud, "Set TOPUD"},
    {ConfigKey::toppc, "Set TOPPC"},
    {ConfigKey::exclude, "Set EXCLUDE"},
    {ConfigKey::fields, "Set FIELDS"},
    {ConfigKey::vacant, "Set VACANT"},
}};

// A key as config.cfg writes it: "Set PATH", ...
std::string_view key_text(ConfigKey key);

// The lines of a config file's text (as text mode reads it), each as the program reads
// it: up to its LF, and up to its first NUL byte, as the board's tools end a text.
std::vector<std::string_view> config_lines(std::string_view text);

// Applies every line of a config file's text to `settings`.
void parse_config_text(std::string_view text, Settings& settings);

// Applies one line of config.cfg, as read, to `settings`; gives the key it was read
// as, `none` for a remark or a line without a key.
ConfigKey parse_config_line(std::string_view line, Settings& settings);

// A remark: a line that holds '#' anywhere.
bool is_remark(std::string_view line);

// The value of a setting line: between its first two double quotes, counted from the
// start of the line; the rest of the line after a lone quote; the whole line without.
std::string_view quoted_value(std::string_view line);

// A chunk size's value as atoi reads it (blanks, a sign, digits, anything after them
// ignored), with digits beyond 32 bits giving the nearest bound.
int32_t atoi_clamped(std::string_view value);

}  // namespace quorvane

#endif  // QUORVANE_SETTINGS_CONFIG_H_
