// config.cfg: its default content, its reading into Settings, and its writing.
#ifndef QUORVANE_SETTINGS_CONFIG_H_
#define QUORVANE_SETTINGS_CONFIG_H_

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"
#include "disk/disk.h"
#include "settings/settings.h"

namespace quorvane {

// config.cfg, and the settings for the sample templates, which the archives ship beside
// the programs: their own names, and their paths in the current folder.
inline constexpr std::string_view kConfigFileName = "config.cfg";
inline constexpr std::string_view kSampleConfigFileName = "sample.cfg";
std::string config_file_name();
std::string sample_config_file_name();

// The ASCII twin's name of an added bulletin's template: name.asc beside a name.ans
// (".ANS" gives ".ASC"); empty for a name that does not end in ".ans".
std::string twin_template_name(std::string_view name);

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

// config.cfg's text, as text mode reads it; the stop when it cannot be read.
Result<std::string> read_config_text(Disk& disk);

// The settings that config.cfg sets, read line by line from their start values.
Result<Settings> read_config(Disk& disk);

// The keys of config.cfg.
enum class ConfigKey {
  none,
  path,
  topud,
  toppc,
  exclude,
  fields,
  vacant,
  alltime,
  dates,
  sizes,
  numbers,
  week,
  month,
  year,
  last_week,
  last_month,
  last_year,
  first_day
};

// The values that FIELDS, DATES, SIZES, NUMBERS and FIRSTDAY know, compared ignoring the
// case of A-Z; any other value is read as if the line were not there. The formats of
// DATES stand in the order of DateFormat (templates/dates.h), the days of FIRSTDAY in
// the order of WeekStart (history/calendar.h).
inline constexpr std::string_view kFixedFields = "fixed";
inline constexpr std::string_view kSizesInUnits = "auto";
inline constexpr std::string_view kGroupedNumbers = "grouped";
inline constexpr std::array<std::string_view, 1> kFieldsValues = {kFixedFields};
inline constexpr std::array<std::string_view, 4> kDatesValues = {
    "MM/DD/YY", "DD/MM/YY", "YY/MM/DD", "YYYY-MM-DD"};
inline constexpr std::array<std::string_view, 1> kSizesValues = {kSizesInUnits};
inline constexpr std::array<std::string_view, 1> kNumbersValues = {kGroupedNumbers};
inline constexpr std::array<std::string_view, 2> kFirstDayValues = {"monday", "sunday"};

// True for a chunk size (TOPUD, TOPPC) that cuts nothing: below 1, the whole template is
// one chunk.
constexpr bool reads_whole_template(int32_t size) {
  return size < 1;
}

// How a key's line gives its value (see quoted_value for the value itself).
enum class ValueRule {
  path,        // the value; without double quotes, the whole line
  chunk_size,  // the value as atoi reads it; without double quotes, the whole line
  text,        // the value; a line without double quotes changes nothing
  names,       // each line adds its value, when it is in quotes and not empty
  bulletins,   // each line adds a bulletin of the key's kind: the value in quotes, else
               // an empty name, which the run stops on
};

// One key: how a line is found to hold it, and where its value goes. A key is found
// as "Set", one blank and its name in capitals, anywhere in a line without '#'; the
// member of its rule's type is the one its value goes to.
struct ConfigKeyText {
  ConfigKey key;
  std::string_view text;  // "Set PATH"
  ValueRule rule;
  std::string Settings::*text_value = nullptr;                // path, text
  int32_t Settings::*number_value = nullptr;                  // chunk_size
  std::vector<std::string> Settings::*names_value = nullptr;  // names
  BulletinKind bulletin_kind = BulletinKind::alltime;         // bulletins
  // The values the key knows, for a text key that knows only some; empty for any other.
  std::span<const std::string_view> values = {};

  // The name after "Set ": "PATH".
  constexpr std::string_view name() const { return text.substr(4); }
  // True for a key that many lines may give, each adding to the others.
  constexpr bool many() const {
    return rule == ValueRule::names || rule == ValueRule::bulletins;
  }
};

// Every key, in the order a line is tried for them: the first one that a line holds
// decides. A new key is one entry here, after those that are here.
inline constexpr auto kConfigKeys = std::to_array<ConfigKeyText>({
    {ConfigKey::path, "Set PATH", ValueRule::path, &Settings::path},
    {ConfigKey::topud, "Set TOPUD", ValueRule::chunk_size, nullptr,
     &Settings::topud_chunk_size},
    {ConfigKey::toppc, "Set TOPPC", ValueRule::chunk_size, nullptr,
     &Settings::toppc_chunk_size},
    {ConfigKey::exclude, "Set EXCLUDE", ValueRule::names, nullptr, nullptr,
     &Settings::excluded_names},
    {ConfigKey::fields, "Set FIELDS", ValueRule::text, &Settings::fields, nullptr,
     nullptr, BulletinKind::alltime, kFieldsValues},
    {ConfigKey::vacant, "Set VACANT", ValueRule::text, &Settings::vacant},
    {ConfigKey::alltime, "Set ALLTIME", ValueRule::bulletins, nullptr, nullptr, nullptr,
     BulletinKind::alltime},
    {ConfigKey::dates, "Set DATES", ValueRule::text, &Settings::dates, nullptr, nullptr,
     BulletinKind::alltime, kDatesValues},
    {ConfigKey::sizes, "Set SIZES", ValueRule::text, &Settings::sizes, nullptr, nullptr,
     BulletinKind::alltime, kSizesValues},
    {ConfigKey::numbers, "Set NUMBERS", ValueRule::text, &Settings::numbers, nullptr,
     nullptr, BulletinKind::alltime, kNumbersValues},
    {ConfigKey::week, "Set WEEK", ValueRule::bulletins, nullptr, nullptr, nullptr,
     BulletinKind::week},
    {ConfigKey::month, "Set MONTH", ValueRule::bulletins, nullptr, nullptr, nullptr,
     BulletinKind::month},
    {ConfigKey::year, "Set YEAR", ValueRule::bulletins, nullptr, nullptr, nullptr,
     BulletinKind::year},
    {ConfigKey::last_week, "Set LASTWEEK", ValueRule::bulletins, nullptr, nullptr,
     nullptr, BulletinKind::last_week},
    {ConfigKey::last_month, "Set LASTMONTH", ValueRule::bulletins, nullptr, nullptr,
     nullptr, BulletinKind::last_month},
    {ConfigKey::last_year, "Set LASTYEAR", ValueRule::bulletins, nullptr, nullptr,
     nullptr, BulletinKind::last_year},
    // Not WEEK-anything: a key is found anywhere in a line, and "Set WEEK" would be.
    {ConfigKey::first_day, "Set FIRSTDAY", ValueRule::text, &Settings::first_day, nullptr,
     nullptr, BulletinKind::alltime, kFirstDayValues},
});

// Where `value` stands among the values that `key` knows, compared ignoring the case of
// A-Z; nothing for a value it does not know, and for a key that knows any.
std::optional<std::size_t> known_value(const ConfigKeyText& key, std::string_view value);

// The key whose lines add bulletins of `kind`: "Set ALLTIME".
std::string_view bulletin_key_text(BulletinKind kind);

// The keys whose names begin with `letter` as written ("P" for PATH), as bits by their
// place in kConfigKeys: a line is held against those alone.
inline constexpr auto kKeysByFirstLetter = [] {
  static_assert(kConfigKeys.size() <= 32);
  std::array<uint32_t, 256> keys{};
  for (std::size_t i = 0; i < kConfigKeys.size(); ++i)
    keys[static_cast<unsigned char>(kConfigKeys[i].name()[0])] |= uint32_t{1} << i;
  return keys;
}();
constexpr uint32_t keys_beginning_with(char letter) {
  return kKeysByFirstLetter[static_cast<unsigned char>(letter)];
}

// The entry of a key; nothing for `none`.
const ConfigKeyText* key_entry(ConfigKey key);

// A key as config.cfg writes it: "Set PATH", ...
std::string_view key_text(ConfigKey key);

// The lines of a config file's text (as text mode reads it), each as the program reads
// it: up to its LF, and up to its first NUL byte, as the board's tools end a text.
std::vector<std::string_view> config_lines(std::string_view text);

// Applies every line of a config file's text to `settings`.
void parse_config_text(std::string_view text, Settings& settings);

// Applies one line of config.cfg, as read, to `settings`; gives the key it was read
// as, `none` for a remark or a line without a key. `line_number` (from 1) is kept with
// a bulletin that the line adds.
ConfigKey parse_config_line(std::string_view line, Settings& settings,
                            std::size_t line_number = 0);

// A remark: a line that holds '#' anywhere.
bool is_remark(std::string_view line);

// The key a line of config.cfg, as read, is read as: nothing for a remark or a line
// that holds no key.
const ConfigKeyText* key_of_line(std::string_view line);

// The value of a setting line: between its first two double quotes, counted from the
// start of the line; the rest of the line after a lone quote; the whole line without.
std::string_view quoted_value(std::string_view line);

// A chunk size's value as atoi reads it (blanks, a sign, digits, anything after them
// ignored), with digits beyond 32 bits giving the nearest bound.
int32_t atoi_clamped(std::string_view value);

}  // namespace quorvane

#endif  // QUORVANE_SETTINGS_CONFIG_H_
