// config.cfg: its default content, its reading into Settings, and its writing.
#ifndef QUORVANE_SETTINGS_CONFIG_H_
#define QUORVANE_SETTINGS_CONFIG_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/disk.h"
#include "platform/error.h"
#include "settings/settings.h"

namespace quorvane {

// The 23 lines written when there is no config.cfg, without their line ends.
extern const std::array<std::string_view, 23> kDefaultConfig;

// The default content as text, every line ending with LF.
std::string default_config_text();

// config.cfg in the current folder, named as the program names it.
std::string config_file_name();

// False only when there is no config.cfg. One that is there but cannot be opened is not
// missing: reading it then fails, and it is never overwritten.
bool config_exists(Disk& disk);

// Makes config.cfg with the default content, as a new file: a link planted at its
// name, even a dangling one, is never followed.
bool write_default_config(Disk& disk, Error* error);

// Reads config.cfg line by line into `settings`.
bool read_config(Disk& disk, Settings* settings, Error* error);

// Applies every line of a config file's text (as text mode reads it) to `settings`.
void parse_config_text(std::string_view text, Settings& settings);

// Applies one line of config.cfg, given without its line end, to `settings`.
void parse_config_line(std::string_view line, Settings& settings);

// The value of a size setting, converted as atoi does, held within 32 bits.
int32_t convert_size(std::string_view value);

}  // namespace quorvane

#endif  // QUORVANE_SETTINGS_CONFIG_H_
