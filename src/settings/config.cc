// Reading and writing config.cfg in the program's folder.
#include "settings/config.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <string>

#include "base/ascii.h"
#include "platform/platform.h"
#include "settings/messages.h"
#include "version.h"

namespace quorvane {

// Turns the text of config.cfg into a Settings, and supplies the default text when the file has to
// be made. read_config reads the file whole and hands it to parse_config_text; key_of_line then
// picks one entry of kConfigKeys for a line, and that entry's rule and member pointer tell
// parse_config_line where the value goes. Lines are applied in file order, so a later PATH
// replaces an earlier one while names and bulletins pile up. Values are stored without a check of
// range or of known words.
std::string config_file_name() {
  return in_current_folder(kConfigFileName);
}

std::string sample_config_file_name() {
  return in_current_folder(kSampleConfigFileName);
}

std::string twin_template_name(std::string_view name) {
  constexpr std::string_view kAnsi = ".ans";
  // The "<=" turns down a bare ".ans" and keeps the unsigned subtraction below from wrapping on
  // shorter names.
  if (name.size() <= kAnsi.size() ||
      !same_ignoring_case(name.substr(name.size() - kAnsi.size()), kAnsi))
    return "";
  std::string twin(name);
  // The last letter as the sysop wrote its case: ".ans" to ".asc", ".ANS" to ".ASC".
  twin[twin.size() - 2] = name[name.size() - 2] == 'N' ? 'S' : 's';
  // Each letter follows its own case, so "TOP.AnS" gives "TOP.AsC".
  twin[twin.size() - 1] = name[name.size() - 1] == 'S' ? 'C' : 'c';
  return twin;
}

// Only the three "Set" lines take effect, as the others hold '#'. default_value parses this same
// text, so a value changed here also changes what the warnings suggest.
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

bool is_c_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

// The result is a view into `line`, not a copy: warned_line subtracts the two data pointers to
// find where a name stands. In `Set TOPUD "66"` the quotes are at 10 and 13, which gives two
// characters from 11.
std::string_view quoted_value(std::string_view line) {
  std::size_t q1 = line.find('"');
  if (q1 == std::string_view::npos) return line;
  std::size_t q2 = line.find('"', q1 + 1);
  if (q2 == std::string_view::npos) return line.substr(q1 + 1);
  return line.substr(q1 + 1, q2 - q1 - 1);
}

// Text without leading digits gives 0, so an unquoted `Set TOPUD 66`, passed whole and starting
// with 'S', means the whole template as one chunk.
int32_t atoi_clamped(std::string_view value) {
  std::size_t i = 0;
  while (i < value.size() && is_c_space(value[i])) ++i;
  bool negative = false;
  if (i < value.size() && (value[i] == '+' || value[i] == '-')) {
    negative = value[i] == '-';
    ++i;
  }
  // One above the largest int32_t, so that the magnitude of the smallest, 2147483648, still fits;
  // without a minus sign it is brought down to 2147483647 at the end.
  constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  int64_t magnitude = 0;
  for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
    magnitude = magnitude * 10 + (value[i] - '0');
    // Capping at each digit keeps the next multiplication far inside 64 bits, however many digits
    // follow.
    if (magnitude > kLimit) magnitude = kLimit;
  }
  int64_t result = negative ? -magnitude : magnitude;
  if (result > std::numeric_limits<int32_t>::max())
    return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(result);
}

const ConfigKeyText* key_entry(ConfigKey key) {
  for (const ConfigKeyText& candidate : kConfigKeys)
    if (candidate.key == key) return &candidate;
  return nullptr;
}

std::optional<std::size_t> known_value(const ConfigKeyText& key, std::string_view value) {
  for (std::size_t i = 0; i < key.values.size(); ++i)
    if (same_ignoring_case(value, key.values[i])) return i;
  return std::nullopt;
}

std::string_view bulletin_key_text(BulletinKind kind) {
  // The rule must be tested too: other entries carry the default kind alltime, and "Set PATH"
  // would match first.
  for (const ConfigKeyText& candidate : kConfigKeys)
    if (candidate.rule == ValueRule::bulletins && candidate.bulletin_kind == kind)
      return candidate.text;
  return {};
}

std::string_view key_text(ConfigKey key) {
  const ConfigKeyText* entry = key_entry(key);
  return entry != nullptr ? entry->text : std::string_view();
}

bool is_remark(std::string_view line) {
  return line.find('#') != std::string_view::npos;
}

// key_of_line searches for "Set " alone and name() drops four characters, so an entry that began
// otherwise would never be found.
static_assert(std::all_of(kConfigKeys.begin(), kConfigKeys.end(),
                          [](const ConfigKeyText& key) {
                            return key.text.starts_with("Set ");
                          }));

const ConfigKeyText* key_of_line(std::string_view line) {
  if (is_remark(line)) return nullptr;
  // The first key that the line holds decides, wherever the others stand. Every key
  // begins with "Set ": the keys that each "Set " begins are marked.
  uint32_t held = 0;
  for (std::size_t at = line.find("Set "); at != std::string_view::npos;
       at = line.find("Set ", at + 1)) {
    // Nothing follows this "Set ", and rest[0] needs a character.
    if (at + 4 == line.size()) break;
    const std::string_view rest = line.substr(at + 4);
    // Each round clears the lowest bit: 'T' gives the bits of TOPUD and TOPPC, tried one after the
    // other.
    for (uint32_t keys = keys_beginning_with(rest[0]); keys != 0; keys &= keys - 1) {
      const int i = std::countr_zero(keys);
      if (rest.starts_with(kConfigKeys[i].name())) held |= uint32_t{1} << i;
    }
  }
  if (held == 0) return nullptr;
  // The lowest bit is the earliest entry in the table: `Set WEEK "Set PATH"` is read as PATH. With
  // no bit set the index would be 32, past the table, hence the return above.
  return &kConfigKeys[std::countr_zero(held)];
}

ConfigKey parse_config_line(std::string_view line, Settings& settings,
                            std::size_t line_number) {
  const ConfigKeyText* key = key_of_line(line);
  if (key == nullptr) return ConfigKey::none;
  const std::string_view value = quoted_value(line);
  // quoted_value gives the whole line when there are no quotes, so the value alone cannot show
  // whether any were there.
  const bool quoted = line.find('"') != std::string_view::npos;
  switch (key->rule) {
    case ValueRule::path:
      settings.*key->text_value = std::string(value);
      break;
    case ValueRule::chunk_size:
      settings.*key->number_value = atoi_clamped(value);
      break;
    case ValueRule::text:
      // A line without quotes gives no value and changes nothing.
      if (quoted) settings.*key->text_value = std::string(value);
      break;
    case ValueRule::names:
      // Only a name in quotes counts: the whole line is no name.
      if (quoted && !value.empty()) (settings.*key->names_value).emplace_back(value);
      break;
    case ValueRule::bulletins:
      // Every such line adds one, so that a line without a name in quotes is named
      // when the bulletins' names are checked, not passed over.
      settings.bulletins.push_back(
          {key->bulletin_kind, quoted ? std::string(value) : std::string(),
           quoted ? twin_template_name(value) : std::string(), line_number, quoted});
      break;
  }
  // Names the key found even when the line changed nothing, as with an unquoted text key.
  return key->key;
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

Status write_default_config(Disk& disk) {
  const std::string name = config_file_name();
  // Another run that made it at the same moment has made it whole: that one is read.
  if (disk.create_text(name, default_config_text()) != Created::failed) return {};
  return config_not_created(name);
}

// The views point into `text`, which must outlive them. Text that ends with LF gives a last empty
// line: "a\nb\n" gives "a", "b" and "".
std::vector<std::string_view> config_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  lines.reserve(std::count(text.begin(), text.end(), '\n') + 1);
  for (;;) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    lines.push_back(line.substr(0, line.find('\0')));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

void parse_config_text(std::string_view text, Settings& settings) {
  std::size_t number = 0;
  // Remarks and empty lines are counted too, so a bulletin's number is its line's place in the
  // file.
  for (std::string_view line : config_lines(text))
    parse_config_line(line, settings, ++number);
}

Result<std::string> read_config_text(Disk& disk) {
  const std::string name = config_file_name();
  // Read whole first: a read error in the middle leaves no settings half read.
  std::optional<std::string> text = disk.read_text(name);
  if (!text) return config_unreadable(name);
  return std::move(*text);
}

Result<Settings> read_config(Disk& disk) {
  const Result<std::string> text = read_config_text(disk);
  if (!text.ok()) return text.error();
  // Keys that the file leaves out keep the start values of Settings; kDefaultConfig is not applied
  // here.
  Settings settings;
  parse_config_text(*text, settings);
  return settings;
}

}  // namespace quorvane
