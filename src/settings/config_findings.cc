// config.cfg's lines beside what each looks like to the sysop, as far as the run warns
// of them: keys that are no keys or are spelt otherwise, values without quotes, values
// that quorvane does not know, line ends of a CR alone.
#include "settings/config_findings.h"

#include <algorithm>
#include <array>
#include <bit>
#include <vector>

#include "base/ascii.h"
#include "base/joined.h"
#include "settings/config.h"
#include "settings/config_line.h"

namespace quorvane {

namespace config_line {

namespace {

bool is_blank(char c) {
  return c == ' ' || c == '\t';
}

// The longest key's name, which the edit distance's row holds.
constexpr std::size_t kLongestKeyName = [] {
  std::size_t longest = 0;
  for (const ConfigKeyText& key : kConfigKeys)
    longest = std::max(longest, key.name().size());
  return longest;
}();

// The edit distance of a word and a key's name, A-Z in either case alike: how many
// letters must be added, removed or changed to make one the other; any number above
// `most` once it is sure to be above it.
std::size_t edit_distance(std::string_view word, std::string_view key, std::size_t most) {
  std::array<std::size_t, kLongestKeyName + 1> row;
  for (std::size_t j = 0; j <= key.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= word.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    std::size_t least = i;
    const char letter = ascii_lower(word[i - 1]);
    for (std::size_t j = 1; j <= key.size(); ++j) {
      const std::size_t above = row[j];
      std::size_t cell = diagonal + (letter == ascii_lower(key[j - 1]) ? 0 : 1);
      if (above + 1 < cell) cell = above + 1;
      if (row[j - 1] + 1 < cell) cell = row[j - 1] + 1;
      row[j] = cell;
      diagonal = above;
      if (cell < least) least = cell;
    }
    // No cell of the rows to come is below the least of this one.
    if (least > most) return most + 1;
  }
  return row[key.size()];
}

// The letters that a word of letters A-Z holds, in either case, as bits from A.
constexpr uint32_t letters_of(std::string_view word) {
  uint32_t letters = 0;
  for (char c : word) letters |= uint32_t{1} << (ascii_lower(c) - 'a');
  return letters;
}

// Each key's letters.
constexpr auto kKeyLetters = [] {
  std::array<uint32_t, kConfigKeys.size()> letters{};
  for (std::size_t i = 0; i < kConfigKeys.size(); ++i)
    letters[i] = letters_of(kConfigKeys[i].name());
  return letters;
}();

// How many of the letters of a word of letters A-Z are none of `letters`.
std::size_t letters_missing(std::string_view word, uint32_t letters) {
  std::size_t missing = 0;
  for (char c : word) missing += (letters >> (ascii_lower(c) - 'a') & 1) ^ 1;
  return missing;
}

// The keys nearest to a word of letters A-Z that is no key, in the order of the keys:
// one, or each of those as near. A key counts only when at most half of its letters
// would change.
std::vector<const ConfigKeyText*> nearest_keys(std::string_view word) {
  std::vector<const ConfigKeyText*> nearest;
  std::size_t best = 0;
  const uint32_t word_letters = letters_of(word);
  for (std::size_t i = 0; i < kConfigKeys.size(); ++i) {
    const ConfigKeyText& key = kConfigKeys[i];
    // The words' difference in length is changes enough on its own: a word much longer
    // than every key (a line of one long word) costs no more than reading it.
    const std::size_t most = key.name().size() / 2;
    if (word.size() > key.name().size() + most || key.name().size() > word.size() + most)
      continue;
    // So is each letter of one that the other lacks: it must change or go.
    const uint32_t key_letters = kKeyLetters[i];
    if (static_cast<std::size_t>(std::popcount(word_letters & ~key_letters)) > most ||
        static_cast<std::size_t>(std::popcount(key_letters & ~word_letters)) > most ||
        letters_missing(word, key_letters) > most ||
        letters_missing(key.name(), word_letters) > most)
      continue;
    const std::size_t distance = edit_distance(word, key.name(), most);
    if (distance > most) continue;
    if (nearest.empty() || distance < best) {
      best = distance;
      nearest = {&key};
    } else if (distance == best) {
      nearest.push_back(&key);
    }
  }
  return nearest;
}

// For a line that begins with "Set", blanks and a word that is no key: what the line
// calls its key ("Set TOPUP"), where, and the keys nearest to that word.
struct Misspelt {
  std::string_view written;
  std::size_t from;
  std::size_t to;
  std::vector<const ConfigKeyText*> nearest;
};

std::optional<Misspelt> misspelt_key(std::string_view line) {
  std::size_t from = 0;
  while (from < line.size() && is_blank(line[from])) ++from;
  const std::string_view start = line.substr(from);
  if (!same_ignoring_case(start.substr(0, 3), "set")) return std::nullopt;
  std::size_t word_at = 3;
  while (word_at < start.size() && is_blank(start[word_at])) ++word_at;
  std::size_t word_end = word_at;
  while (word_end < start.size() && is_ascii_letter(start[word_end])) ++word_end;
  if (word_at == 3 || word_end == word_at) return std::nullopt;
  const std::string_view word = start.substr(word_at, word_end - word_at);
  return Misspelt{start.substr(0, word_end), from, from + word_end, nearest_keys(word)};
}

// The line with `key` as quorvane reads it in place of the span, and a value without
// double quotes put between them, where that value is one to keep (a chunk size only
// when it is a number); everything else of the line as it was. Nothing when that is
// the line as it is, or when a double quote comes before the key's end.
std::optional<std::string> mended_line(std::string_view line, const ConfigKeyText& key,
                                       std::size_t from, std::size_t to) {
  const std::size_t quote = line.find('"');
  if (quote != std::string_view::npos && quote < to) return std::nullopt;
  const std::string_view rest = line.substr(to);
  std::size_t at = 0;
  while (at < rest.size() && is_blank(rest[at])) ++at;
  if (quote == std::string_view::npos && at < rest.size() && rest[at] == '=') {
    ++at;
    while (at < rest.size() && is_blank(rest[at])) ++at;
  }
  std::size_t end = rest.size();
  while (end > at && (is_blank(rest[end - 1]) || rest[end - 1] == '\r')) --end;
  const std::string_view value = rest.substr(at, end - at);
  const bool quote_it = quote == std::string_view::npos && !value.empty() &&
                        (key.rule != ValueRule::chunk_size || is_number(value));
  std::string mended =
      quote_it
          ? joined({line.substr(0, from), key.text, " \"", value, "\"", rest.substr(end)})
          : joined({line.substr(0, from), key.text, rest});
  if (mended == line) return std::nullopt;
  return mended;
}

// A line that looks like a setting but holds no key as quorvane writes it.
std::string unread_key_finding(std::string_view value, const Apparent& apparent) {
  const ConfigKeyText& key = *apparent.span.key;
  std::string why;
  if (apparent.gap.find('\t') != std::string_view::npos) {
    why = "a tab after Set";
  } else if (apparent.gap.size() == 2) {
    why = "two blanks after Set";
  } else if (apparent.gap.size() > 2) {
    why = joined({std::to_string(apparent.gap.size()), " blanks after Set"});
  } else {
    why = joined({"keys are written \"", key.text, "\", in this case"});
  }
  return joined({"ignored: ", why, "; write: ", setting(key, value)});
}

// A line of "Set" and a word that is no key, with the keys nearest to that word.
std::string misspelt_finding(const Misspelt& typo, std::string_view value) {
  std::string found;
  // Room at once for the longest of these texts with the line's echo before it (where).
  found.reserve(3 * kLongestEcho + 200);
  found.append("ignored: ")
      .append(echoed(typo.written))
      .append(echo_cut(typo.written))
      .append(" is no key");
  if (typo.nearest.empty())
    return found.append("; write one of the keys that README.TXT lists");
  found.append(" (did you mean ").append(typo.nearest[0]->text);
  for (std::size_t i = 1; i < typo.nearest.size(); ++i)
    found.append(i + 1 == typo.nearest.size() ? " or " : ", ")
        .append(typo.nearest[i]->text);
  if (typo.nearest.size() > 1) return found.append("?)");
  found.append("?); write: ");
  append_setting(found, *typo.nearest[0], value);
  return found;
}

// A setting line without double quotes: what quorvane takes for its value.
std::string unquoted_finding(std::string_view line, std::string_view value,
                             const ConfigKeyText& meant, const ConfigKeyText& read) {
  std::string_view what = "quorvane ignores the line";
  switch (read.rule) {
    case ValueRule::path:
      what = "quorvane takes the whole line as the path";
      break;
    case ValueRule::names:
      if (read.key == ConfigKey::exclude) what = "it leaves no one out";
      break;
    case ValueRule::bulletins:
      what = "the run stops on a bulletin without a name";
      if (value.empty())
        return joined({"no double quotes: ", what,
                       "; write the file name of its template between double quotes"});
      break;
    case ValueRule::text:
      break;
    case ValueRule::chunk_size:
      return joined({"no double quotes: read as chunk size ",
                     chunk_size_text(atoi_clamped(line)),
                     "; write: ", setting(meant, meant_number(value, meant))});
  }
  return joined({"no double quotes: ", what, "; write: ", setting(meant, value)});
}

// A value of a key that knows only one: what quorvane does instead, and that value.
std::string knows_only(const ConfigKeyText& key, std::string_view known,
                       std::string_view instead) {
  return joined({key.name(), " knows only \"", known, "\": quorvane ", instead,
                 "; write: ", setting(key, known), ", or remove the line"});
}

// The values a key knows, each in double quotes: "\"a\", \"b\" and \"c\"".
std::string known_values(const ConfigKeyText& key) {
  std::string text;
  for (std::size_t i = 0; i < key.values.size(); ++i)
    text += joined({i == 0                       ? ""
                    : i + 1 == key.values.size() ? " and "
                                                 : ", ",
                    "\"", key.values[i], "\""});
  return text;
}

// For a FIELDS, DATES, SIZES, NUMBERS or FIRSTDAY value that quorvane does not know: what
// it knows, what it does instead and what to write.
std::optional<std::string> unknown_value(const ConfigKeyText& key,
                                         std::string_view value) {
  if (key.values.empty() || known_value(key, value)) return std::nullopt;
  switch (key.key) {
    case ConfigKey::fields:
      return knows_only(key, kFixedFields,
                        "fills the tokens as without the line, each value as long as "
                        "it is");
    case ConfigKey::dates:
      return joined({key.name(), " knows ", known_values(key),
                     ": quorvane writes the date as ", kDatesValues[0],
                     ", as without the line; write one of them, or remove the line"});
    case ConfigKey::sizes:
      return knows_only(key, kSizesInUnits, "writes kilobytes as without the line");
    case ConfigKey::numbers:
      return knows_only(key, kGroupedNumbers, "writes numbers as without the line");
    case ConfigKey::first_day:
      return joined({key.name(), " knows ", known_values(key),
                     ": quorvane begins the week on Monday, as without the line; write: ",
                     setting(key, kFirstDayValues[1]),
                     " for weeks from Sunday, or remove the line"});
    default:
      return std::nullopt;
  }
}

}  // namespace

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && (is_blank(text.back()) || text.back() == '\r'))
    text.remove_suffix(1);
  return text;
}

std::optional<Apparent> apparent_setting(std::string_view line) {
  for (std::size_t at = 0; at + 3 <= line.size(); ++at) {
    if (ascii_lower(line[at]) != 's' || ascii_lower(line[at + 1]) != 'e' ||
        ascii_lower(line[at + 2]) != 't')
      continue;
    std::size_t key_at = at + 3;
    while (key_at < line.size() && is_blank(line[key_at])) ++key_at;
    if (key_at == at + 3 || key_at == line.size()) continue;
    for (uint32_t keys = keys_beginning_with(ascii_upper(line[key_at])); keys != 0;
         keys &= keys - 1) {
      const ConfigKeyText& key = kConfigKeys[std::countr_zero(keys)];
      const std::string_view name = key.name();
      if (same_ignoring_case(line.substr(key_at, name.size()), name))
        return Apparent{{&key, at, key_at + name.size()},
                        line.substr(at + 3, key_at - at - 3)};
    }
  }
  return std::nullopt;
}

std::string_view meant_value(std::string_view line, std::size_t value_at) {
  if (line.find('"') != std::string_view::npos) return quoted_value(line);
  // A remark's '#' may cut the line before the key's end.
  std::string_view rest = trimmed(line.substr(std::min(value_at, line.size())));
  if (!rest.empty() && rest[0] == '=') rest = trimmed(rest.substr(1));
  return rest;
}

bool is_number(std::string_view value) {
  std::size_t i = 0;
  while (i < value.size() && is_blank(value[i])) ++i;
  if (i < value.size() && (value[i] == '+' || value[i] == '-')) ++i;
  if (i == value.size()) return false;
  for (; i < value.size(); ++i)
    if (value[i] < '0' || value[i] > '9') return false;
  return true;
}

std::string meant_number(std::string_view value, const ConfigKeyText& key) {
  std::string_view rest = trimmed(value);
  std::size_t end = !rest.empty() && (rest[0] == '-' || rest[0] == '+') ? 1 : 0;
  const std::size_t sign = end;
  while (end < rest.size() && rest[end] >= '0' && rest[end] <= '9') ++end;
  if (end == sign) return default_value(key);
  return std::string(rest.substr(0, end));
}

std::string default_value(const ConfigKeyText& key) {
  static const Settings defaults = [] {
    Settings settings;
    parse_config_text(default_config_text(), settings);
    return settings;
  }();
  switch (key.rule) {
    case ValueRule::path:
    case ValueRule::text:
      return defaults.*key.text_value;
    case ValueRule::chunk_size:
      return std::to_string(defaults.*key.number_value);
    case ValueRule::names:
    case ValueRule::bulletins:
      break;
  }
  return "";
}

std::string& append_setting(std::string& text, const ConfigKeyText& key,
                            std::string_view value) {
  return text.append(key.text)
      .append(" \"")
      .append(echoed(value))
      .append(echo_cut(value))
      .append("\"");
}

std::string setting(const ConfigKeyText& key, std::string_view value) {
  std::string text;
  return append_setting(text, key, value);
}

std::string chunk_size_text(int32_t size) {
  return joined({std::to_string(size),
                 reads_whole_template(size) ? ", the whole template as one chunk" : ""});
}

std::string where(int line, std::string_view text, std::string what) {
  const std::string number = std::to_string(line);
  const std::string_view pieces[] = {"config.cfg line ", number,         " [",
                                     echoed(text),       echo_cut(text), "]: "};
  std::size_t size = 0;
  for (std::string_view piece : pieces) size += piece.size();
  // Put before the text in its own room, where it has room to spare.
  what.insert(0, size, ' ');
  std::size_t at = 0;
  for (std::string_view piece : pieces) {
    what.replace(at, piece.size(), piece);
    at += piece.size();
  }
  return what;
}

ConfigFinding lone_cr_finding() {
  return {0, ConfigProblem::lone_cr,
          "config.cfg ends lines with a CR alone, not CR LF: quorvane reads the lines "
          "so ended as one, and their settings otherwise than they look; save it with "
          "CR LF line ends (quorvane-check --fix does)"};
}

std::optional<ConfigFinding> warned_line(int number, std::string_view line) {
  const std::string_view start = trimmed(line);
  if (!start.empty() && start[0] == '#') return std::nullopt;
  return warned_line(number, line, apparent_setting(line), std::nullopt);
}

std::optional<ConfigFinding> warned_line(int number, std::string_view line,
                                         const std::optional<Apparent>& apparent,
                                         std::optional<const ConfigKeyText*> key) {
  auto found = [&](ConfigProblem problem, std::string text,
                   std::optional<std::string> mended) {
    return ConfigFinding{number, problem, where(number, line, std::move(text)),
                         std::move(mended)};
  };
  if (!apparent) {
    const std::optional<Misspelt> typo = misspelt_key(line);
    if (!typo) return std::nullopt;
    std::optional<std::string> mended;
    if (typo->nearest.size() == 1 && !is_remark(line))
      mended = mended_line(line, *typo->nearest[0], typo->from, typo->to);
    return found(ConfigProblem::no_key,
                 misspelt_finding(*typo, meant_value(line, typo->to)), std::move(mended));
  }
  if (is_remark(line)) return std::nullopt;
  const KeySpan& span = apparent->span;
  const ConfigKeyText& meant = *span.key;
  const std::string_view value = meant_value(line, span.to);
  const ConfigKeyText* read = key ? *key : key_of_line(line);
  if (read == nullptr)
    return found(ConfigProblem::key_spelt, unread_key_finding(value, *apparent),
                 mended_line(line, meant, span.from, span.to));
  if (line.find('"') == std::string_view::npos)
    return found(
        ConfigProblem::unquoted, unquoted_finding(line, value, meant, *read),
        read == &meant ? mended_line(line, meant, span.from, span.to) : std::nullopt);
  if (std::optional<std::string> unknown = unknown_value(*read, value))
    return found(read->key == ConfigKey::fields ? ConfigProblem::unknown_fields
                                                : ConfigProblem::unknown_style,
                 *unknown, std::nullopt);
  // An excluded name with blanks at its ends leaves out no one the sysop meant.
  if (read->key == ConfigKey::exclude && read == &meant) {
    const std::string_view name = quoted_value(line);
    const std::string_view kept = trimmed(name);
    if (kept.empty() && !name.empty())
      return found(ConfigProblem::name_blanks,
                   "the name is of blanks alone, which no user has: it leaves no one "
                   "out; write the user's name between the quotes, or remove the line",
                   std::nullopt);
    if (kept != name) {
      const std::size_t at = static_cast<std::size_t>(name.data() - line.data());
      return found(ConfigProblem::name_blanks,
                   joined({"the blanks at its ends are part of the name, which no user "
                           "has so; write: ",
                           setting(meant, kept)}),
                   joined({line.substr(0, at), kept, line.substr(at + name.size())}));
    }
  }
  return std::nullopt;
}

}  // namespace config_line

bool is_utf16(std::string_view text) {
  if (text.substr(0, 2) == "\xFF\xFE" || text.substr(0, 2) == "\xFE\xFF") return true;
  if (text.size() < 2) return false;
  bool odd = true, even = true;
  // A plain text tells itself at its first two characters: the look ends there.
  for (std::size_t i = 0; i + 1 < text.size() && (odd || even); i += 2) {
    even = even && text[i] == '\0';
    odd = odd && text[i + 1] == '\0';
  }
  return odd || even;
}

bool has_lone_cr(std::string_view text) {
  for (;;) {
    const std::size_t end = text.find('\n');
    // Each line as config_lines gives it: ended at its first NUL byte.
    std::string_view line = text.substr(0, end);
    line = line.substr(0, line.find('\0'));
    const std::size_t cr = line.find('\r');
    if (cr != std::string_view::npos &&
        line.find_first_not_of('\r', cr) != std::string_view::npos)
      return true;
    if (end == std::string_view::npos) return false;
    text.remove_prefix(end + 1);
  }
}

bool warned_by_run(ConfigProblem problem) {
  switch (problem) {
    case ConfigProblem::lone_cr:
    case ConfigProblem::no_key:
    case ConfigProblem::key_spelt:
    case ConfigProblem::unquoted:
    case ConfigProblem::unknown_fields:
    case ConfigProblem::unknown_style:
    case ConfigProblem::name_blanks:
      return true;
    default:
      return false;
  }
}

bool changes_screens(ConfigProblem problem) {
  switch (problem) {
    case ConfigProblem::utf16:
    case ConfigProblem::lone_cr:
    case ConfigProblem::no_key:
    case ConfigProblem::key_spelt:
    case ConfigProblem::unquoted:
    case ConfigProblem::remark:
    case ConfigProblem::unknown_fields:
    case ConfigProblem::unknown_style:
    case ConfigProblem::name_blanks:
      return true;
    default:
      return false;
  }
}

std::vector<ConfigFinding> config_warnings(std::string_view text) {
  // UTF-16 gives no setting, and no line that looks like one.
  if (is_utf16(text)) return {};
  if (has_lone_cr(text)) return {config_line::lone_cr_finding()};
  const std::vector<std::string_view> lines = config_lines(text);
  std::vector<ConfigFinding> warnings;
  int number = 0;
  for (std::string_view line : lines)
    if (std::optional<ConfigFinding> found = config_line::warned_line(++number, line)) {
      // Room for the findings of a short config.cfg at once.
      if (warnings.empty()) warnings.reserve(std::min<std::size_t>(lines.size(), 16));
      warnings.push_back(std::move(*found));
    }
  return warnings;
}

}  // namespace quorvane
