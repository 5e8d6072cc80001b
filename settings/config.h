// config.cfg: its default content, and how its lines become Settings.
#ifndef QUORVANE_SETTINGS_CONFIG_H_
#define QUORVANE_SETTINGS_CONFIG_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "settings/settings.h"

namespace quorvane {

// The 23 lines written when there is no config.cfg, without their line ends.
extern const std::array<std::string_view, 23> kDefaultConfig;

// True when config.cfg is there; prints the missing-file message when it is not.
bool config_exists();

// The default content as text, each line ending with LF.
std::string default_config_text();

// Writes config.cfg with the default content; stops the program when that fails.
void write_default_config();

// Reads config.cfg line by line into `settings`; stops the program when it cannot.
void read_config(Settings& settings);

// config.cfg in the current folder, named as the program names it.
std::string config_file_name();

// Reads a config file line by line into `settings`; false when it cannot be read.
bool read_config_file(const std::string& name, Settings& settings);

// Applies one line of config.cfg, given without its line end, to `settings`.
void parse_config_line(std::string_view line, Settings& settings);

// The value of a size setting, converted as atoi does, held within 32 bits.
int32_t convert_size(std::string_view value);

}  // namespace quorvane

#endif  // QUORVANE_SETTINGS_CONFIG_H_
