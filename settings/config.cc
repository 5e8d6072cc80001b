// Reading and writing config.cfg in the program's folder.
#include "settings/config.h"

#include <limits>
#include <string>

#include "platform/platform.h"
#include "version.h"

namespace quorvane {

const std::array<std::string_view, 23> kDefaultConfig = {
    "#################################################################",
    "# Quorvane Configuration file for v" QUORVANE_VERSION " ",
    "# ",
    "# *Note If this file is Missing or Deleted, the program will",
    "#  regenerate it with default settings.",
    "# ",
    "#  Any Lines with the # in them will be ignored",
    "#################################################################",
    "# ",
    "#  Note *** End Path with Trailing a \\ *** ",
    "#  Enter the Path to Mystic BBS [Default C:\\Mystic\\]",
    "# ",
    "Set PATH \"C:\\mystic\\\"",
    "# ",
    "# ",
    "#  Set ANSI Buffer for TOPUD.ANS between [10-150] - Default [66]",
    "# ",
    "Set TOPUD \"66\"",
    "# ",
    "# ",
    "#  Set ANSI Buffer for TOPPC.ANS between [10-150] - Default [70]",
    "# ",
    "Set TOPPC \"70\"",
};

namespace {

// The value of a setting line: between its first two double quotes, counted from the
// start of the line; the rest of the line after a lone quote; the whole line without.
std::string_view quoted_value(std::string_view line) {
  std::size_t q1 = line.find('"');
  // For Set TOPUD 66 without quotes, convert_size gets the whole line, stops at the S and gives 0.
  if (q1 == std::string_view::npos) return line;
  std::size_t q2 = line.find('"', q1 + 1);
  if (q2 == std::string_view::npos) return line.substr(q1 + 1);
  return line.substr(q1 + 1, q2 - q1 - 1);
}

bool is_c_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

std::string config_file_name() {
  return in_current_folder("config.cfg");
}

// Reading stops at the first character that is no digit: "66abc" gives 66, and an empty value
// gives 0.
int32_t convert_size(std::string_view value) {
  std::size_t i = 0;
  while (i < value.size() && is_c_space(value[i])) ++i;
  bool negative = false;
  if (i < value.size() && (value[i] == '+' || value[i] == '-')) {
    negative = value[i] == '-';
    ++i;
  }
  // Digits beyond the 32-bit range give the nearest bound.
  constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  int64_t magnitude = 0;
  for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
    magnitude = magnitude * 10 + (value[i] - '0');
    // Capping after each digit keeps the next multiplication within 64 bits, however many digits
    // follow. The cap is 2147483648, so a minus sign gives the lowest int32_t exactly; without
    // one, the check below lowers it by one.
    if (magnitude > kLimit) magnitude = kLimit;
  }
  int64_t result = negative ? -magnitude : magnitude;
  if (result > std::numeric_limits<int32_t>::max())
    return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(result);
}

// A '#' drops the line even inside the quotes. Keys match in exact case at any position, and the
// first found in the order below decides; a line with none changes nothing.
void parse_config_line(std::string_view line, Settings& settings) {
  if (line.find('#') != std::string_view::npos) return;
  auto holds = [line](std::string_view key) {
    return line.find(key) != std::string_view::npos;
  };
  if (holds("Set PATH")) {
    settings.path = std::string(quoted_value(line));
  } else if (holds("Set TOPUD")) {
    settings.topud_buffer = convert_size(quoted_value(line));
  } else if (holds("Set TOPPC")) {
    settings.toppc_buffer = convert_size(quoted_value(line));
  }
}

bool config_exists(Disk& disk) {
  return disk.probe_text(config_file_name()) != Probe::missing;
}

std::string default_config_text() {
  std::string text;
  for (std::string_view line : kDefaultConfig) {
    text += line;
    text += '\n';
  }
  return text;
}

bool write_default_config(Disk& disk, Error* error) {
  const std::string name = config_file_name();
  if (disk.create_text(name, default_config_text())) return true;
  *error = file_error("\n\nError Creating: " + name);
  return false;
}

void parse_config_text(std::string_view text, Settings& settings) {
  for (;;) {
    std::size_t end = text.find('\n');
    parse_config_line(text.substr(0, end), settings);
    if (end == std::string_view::npos) break;
    // Removes the LF too; otherwise the next find would stop at it again and the loop would not
    // end.
    text.remove_prefix(end + 1);
  }
}

// Keys that the file does not set keep the values settings came in with.
bool read_config(Disk& disk, Settings* settings, Error* error) {
  const std::string name = config_file_name();
  // Read whole first: a read error in the middle leaves the settings as they were.
  std::optional<std::string> text = disk.read_text(name);
  if (!text) {
    *error = file_error("Couldn't Open Config File For Reading:\n " + name);
    return false;
  }
  parse_config_text(*text, *settings);
  return true;
}

}  // namespace quorvane
