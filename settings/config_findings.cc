// config.cfg read line by line with quorvane's own parser, beside what each line looks
// like to the sysop.
#include "settings/config_findings.h"

#include <algorithm>
#include <set>
#include <unordered_set>

#include "base/ascii.h"
#include "board/files.h"
#include "platform/platform.h"
#include "reports/chunks.h"
#include "reports/fields.h"
#include "reports/report_descriptor.h"
#include "settings/config.h"

namespace quorvane {

namespace {

bool is_blank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && (is_blank(text.back()) || text.back() == '\r'))
    text.remove_suffix(1);
  return text;
}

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

std::optional<Apparent> apparent_setting(std::string_view line) {
  for (std::size_t at = 0; at + 3 <= line.size(); ++at) {
    if (!same_ignoring_case(line.substr(at, 3), "set")) continue;
    std::size_t key_at = at + 3;
    while (key_at < line.size() && is_blank(line[key_at])) ++key_at;
    if (key_at == at + 3) continue;
    for (const ConfigKeyText& key : kConfigKeys) {
      const std::string_view name = key.name();
      if (same_ignoring_case(line.substr(key_at, name.size()), name))
        return Apparent{{&key, at, key_at + name.size()},
                        line.substr(at + 3, key_at - at - 3)};
    }
  }
  return std::nullopt;
}

// The edit distance of two words, A-Z in either case alike: how many letters must be
// added, removed or changed to make one the other.
std::size_t edit_distance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      const bool same = ascii_lower(a[i - 1]) == ascii_lower(b[j - 1]);
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// The keys nearest to a word that is no key, in the order of the keys: one, or each
// of those as near. A key counts only when at most half of its letters would change.
std::vector<const ConfigKeyText*> nearest_keys(std::string_view word) {
  std::vector<const ConfigKeyText*> nearest;
  std::size_t best = 0;
  for (const ConfigKeyText& key : kConfigKeys) {
    const std::size_t distance = edit_distance(word, key.name());
    if (distance > key.name().size() / 2) continue;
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

// Blanks, a sign and digits, and nothing else: what a chunk size should be.
bool is_number(std::string_view value) {
  std::size_t i = 0;
  while (i < value.size() && is_blank(value[i])) ++i;
  if (i < value.size() && (value[i] == '+' || value[i] == '-')) ++i;
  if (i == value.size()) return false;
  for (; i < value.size(); ++i)
    if (value[i] < '0' || value[i] > '9') return false;
  return true;
}

std::string chunk_size_text(int32_t size) {
  return std::to_string(size) +
         (reads_whole_template(size) ? ", the whole template as one chunk" : "");
}

std::string setting(const ConfigKeyText& key, std::string_view value) {
  return std::string(key.text) + " \"" + std::string(value) + "\"";
}

// What the default config.cfg sets, for a value that gives nothing to go by.
const Settings& defaults() {
  static const Settings settings = [] {
    Settings s;
    parse_config_text(default_config_text(), s);
    return s;
  }();
  return settings;
}

std::string default_value(const ConfigKeyText& key) {
  switch (key.rule) {
    case ValueRule::path:
    case ValueRule::text:
      return defaults().*key.text_value;
    case ValueRule::chunk_size:
      return std::to_string(defaults().*key.number_value);
    case ValueRule::names:
      break;
  }
  return "";
}

// The value the sysop meant, where a line gives it: between the quotes, or what
// follows the key (an '=' before it left out), from `value_at` on.
std::string_view meant_value(std::string_view line, std::size_t value_at) {
  if (line.find('"') != std::string_view::npos) return quoted_value(line);
  std::string_view rest = trimmed(line.substr(value_at));
  if (!rest.empty() && rest[0] == '=') rest = trimmed(rest.substr(1));
  return rest;
}

// A chunk size as the sysop may have meant it: the number it begins with.
std::string meant_number(std::string_view value, const ConfigKeyText& key) {
  std::string digits;
  std::string_view rest = trimmed(value);
  if (!rest.empty() && (rest[0] == '-' || rest[0] == '+')) {
    digits += rest[0];
    rest.remove_prefix(1);
  }
  while (!rest.empty() && rest[0] >= '0' && rest[0] <= '9') {
    digits += rest[0];
    rest.remove_prefix(1);
  }
  if (digits.empty() || digits == "-" || digits == "+") return default_value(key);
  return digits;
}

// The line with `key` as quorvane reads it in place of the span, and a value without
// double quotes put between them, where that value is one to keep (a chunk size only
// when it is a number); everything else of the line as it was. Nothing when that is
// the line as it is, or when a double quote comes before the key's end.
std::optional<std::string> mended_line(std::string_view line, const ConfigKeyText& key,
                                       std::size_t from, std::size_t to) {
  const std::size_t quote = line.find('"');
  if (quote != std::string_view::npos && quote < to) return std::nullopt;
  std::string mended = std::string(line.substr(0, from)) + std::string(key.text);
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
  if (quote == std::string_view::npos && !value.empty() &&
      (key.rule != ValueRule::chunk_size || is_number(value)))
    mended += " \"" + std::string(value) + "\"" + std::string(rest.substr(end));
  else
    mended += rest;
  if (mended == line) return std::nullopt;
  return mended;
}

// A setting line that '#' makes a remark: what it was meant to be.
std::string remark_finding(std::string_view line, const Apparent& apparent) {
  const ConfigKeyText& meant = *apparent.span.key;
  const std::size_t hash = line.find('#');
  const std::size_t q1 = line.find('"');
  const std::size_t q2 = q1 == std::string_view::npos ? q1 : line.find('"', q1 + 1);
  const bool in_value = q1 != std::string_view::npos && hash > q1 && hash < q2;
  if (!in_value)
    return "ignored: '#' makes this line a remark; put the remark on a line of its own "
           "and write: " +
           setting(meant, trimmed(meant_value(line.substr(0, hash), apparent.span.to)));
  std::string fix;
  switch (meant.key) {
    case ConfigKey::path:
      fix =
          "quorvane cannot take a path holding '#': move the board to a folder whose "
          "name has none";
      break;
    case ConfigKey::exclude:
      fix = "quorvane cannot exclude a name holding '#'";
      break;
    case ConfigKey::fields:
      fix = "write: " + setting(meant, kFixedFields);
      break;
    case ConfigKey::vacant:
      fix = "quorvane cannot show a filler holding '#'";
      break;
    default:
      fix = meant.rule == ValueRule::chunk_size
                ? "write: " +
                      setting(meant,
                              meant_number(meant_value(line, apparent.span.to), meant))
                : "quorvane cannot read a value holding '#'";
      break;
  }
  return "ignored: the '#' in its value makes this line a remark; " + fix;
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
    why = std::to_string(apparent.gap.size()) + " blanks after Set";
  } else {
    why = "keys are written \"" + std::string(key.text) + "\", in this case";
  }
  return "ignored: " + why + "; write: " + setting(key, value);
}

// A line of "Set" and a word that is no key, with the keys nearest to that word.
std::string misspelt_finding(const Misspelt& typo, std::string_view value) {
  const std::string written = "ignored: " + std::string(typo.written) + " is no key";
  if (typo.nearest.empty())
    return written + "; write one of the keys that README.TXT lists";
  std::string meant = " (did you mean " + std::string(typo.nearest[0]->text);
  for (std::size_t i = 1; i < typo.nearest.size(); ++i)
    meant += (i + 1 == typo.nearest.size() ? " or " : ", ") +
             std::string(typo.nearest[i]->text);
  meant += "?)";
  if (typo.nearest.size() > 1) return written + meant;
  return written + meant + "; write: " + setting(*typo.nearest[0], value);
}

// A setting line without double quotes: what quorvane takes for its value.
std::string unquoted_finding(std::string_view line, std::string_view value,
                             const ConfigKeyText& meant, const ConfigKeyText& read) {
  const std::string write = "write: " + setting(meant, value);
  switch (read.rule) {
    case ValueRule::path:
      return "no double quotes: quorvane takes the whole line as the path; " + write;
    case ValueRule::names:
      if (read.key == ConfigKey::exclude)
        return "no double quotes: it leaves no one out; " + write;
      [[fallthrough]];
    case ValueRule::text:
      return "no double quotes: quorvane ignores the line; " + write;
    case ValueRule::chunk_size:
      break;
  }
  return "no double quotes: read as chunk size " + chunk_size_text(atoi_clamped(line)) +
         "; write: " + setting(meant, meant_number(value, meant));
}

std::string where(int line, std::string_view text) {
  return "config.cfg line " + std::to_string(line) + " [" + std::string(text) + "]: ";
}

// Reading config.cfg line by line as quorvane does, with what each line looks like.
class ConfigReading {
 public:
  explicit ConfigReading(const std::vector<int>* excluded_counts)
      : excluded_counts_(excluded_counts) {}

  void line(int number, std::string_view line) {
    const std::size_t names_before = settings_.excluded_names.size();
    const ConfigKey key = parse_config_line(line, settings_);
    if (key == ConfigKey::path) path_line_ = number;
    keys_seen_.insert(key);
    const std::string_view start = trimmed(line);
    if (!start.empty() && start[0] == '#') return;
    const std::optional<Apparent> apparent = apparent_setting(line);
    if (!apparent) {
      const std::optional<Misspelt> typo = misspelt_key(line);
      if (!typo) return;
      std::optional<std::string> mended;
      if (typo->nearest.size() == 1 && !is_remark(line))
        mended = mended_line(line, *typo->nearest[0], typo->from, typo->to);
      found(number, line, ConfigProblem::no_key,
            misspelt_finding(*typo, meant_value(line, typo->to)), std::move(mended));
      return;
    }
    keys_seen_.insert(apparent->span.key->key);
    int exclude_index = -1;
    bool repeated = false;
    if (settings_.excluded_names.size() > names_before) {
      exclude_index = static_cast<int>(names_before);
      repeated =
          !excluded_so_far_.insert(lower_case_ascii(settings_.excluded_names.back()))
               .second;
    }
    setting_line(number, line, *apparent, key, exclude_index, repeated);
  }

  // PATH as the last line that sets it leaves it, unless that line has its finding.
  void path(const std::vector<std::string_view>& lines) {
    const std::string& path = settings_.path;
    const std::string write_path =
        " write: Set PATH \"" + default_value(*key_entry(ConfigKey::path));
    if (path_line_ == 0) {
      findings_.push_back({0, ConfigProblem::no_path,
                           "config.cfg has no Set PATH line: quorvane looks for the "
                           "board in its own folder, for " +
                               users_file_name(settings_) + ";" + write_path + "\""});
      return;
    }
    const bool path_line_found = std::any_of(
        findings_.begin(), findings_.end(),
        [&](const ConfigFinding& finding) { return finding.line == path_line_; });
    if (path_line_found || ends_as_folder(path)) return;
    const std::string how =
        path.empty() || path.back() != ' '
            ? std::string("the path does not end with '") + separator() + "'"
            : std::string("the path ends with a blank");
    const std::string what =
        path.empty()
            ? "an empty path: quorvane looks for the board in its own folder, for " +
                  users_file_name(settings_) + ";" + write_path + "\""
            : how + ": quorvane looks for users.dat as " + users_file_name(settings_) +
                  "; write: Set PATH \"" + *fixed_path(path) + "\"";
    findings_.insert(std::find_if(findings_.begin(), findings_.end(),
                                  [&](const ConfigFinding& finding) {
                                    return finding.line > path_line_;
                                  }),
                     {path_line_, ConfigProblem::path,
                      where(path_line_, lines[path_line_ - 1]) + what});
  }

  // Without its size, a report's templates are each read as one chunk.
  void chunk_sizes() {
    for (const ReportDescriptor* report : kReports) {
      if (keys_seen_.count(report->chunk_size_key) != 0) continue;
      const ConfigKeyText& key = *key_entry(report->chunk_size_key);
      findings_.push_back({0, ConfigProblem::no_chunk_size,
                           "config.cfg has no " + std::string(key.text) +
                               " line: quorvane reads " +
                               std::string(report->ansi().template_name) +
                               " and its twin each as one chunk (chunk size 0); "
                               "write: " +
                               setting(key, default_value(key))});
    }
  }

  std::vector<ConfigFinding> findings() && { return std::move(findings_); }

 private:
  void found(int number, std::string_view line, ConfigProblem problem,
             const std::string& finding, std::optional<std::string> mended = {}) {
    findings_.push_back({number, problem, where(number, line) + finding, mended});
  }

  // What is wrong with one line that looks like a setting, as quorvane reads it, if
  // anything. `key` is what the parser took the line for.
  void setting_line(int number, std::string_view line, const Apparent& apparent,
                    ConfigKey key, int exclude_index, bool repeated) {
    const KeySpan& span = apparent.span;
    const ConfigKeyText& meant = *span.key;
    const std::string_view value = meant_value(line, span.to);
    if (is_remark(line))
      return found(number, line, ConfigProblem::remark, remark_finding(line, apparent));
    if (key == ConfigKey::none)
      return found(number, line, ConfigProblem::key_spelt,
                   unread_key_finding(value, apparent),
                   mended_line(line, meant, span.from, span.to));
    const ConfigKeyText& read = *key_entry(key);
    if (line.find('"') == std::string_view::npos)
      return found(
          number, line, ConfigProblem::unquoted,
          unquoted_finding(line, value, meant, read),
          &read == &meant ? mended_line(line, meant, span.from, span.to) : std::nullopt);
    if (read.rule == ValueRule::chunk_size && !is_number(value))
      return found(number, line, ConfigProblem::not_a_number,
                   "read as chunk size " + chunk_size_text(atoi_clamped(value)) +
                       "; write: " + setting(meant, meant_number(value, meant)));
    if (key == ConfigKey::fields && !fixes_fields(value))
      return found(number, line, ConfigProblem::unknown_fields,
                   "FIELDS knows only \"fixed\": quorvane fills the tokens as without "
                   "the line, each value as long as it is; write: " +
                       setting(meant, kFixedFields) + ", or remove the line");
    if (key == ConfigKey::vacant && value.empty())
      return found(number, line, ConfigProblem::empty_filler,
                   "the filler is empty: an empty place shows no name, as without the "
                   "line; write the text between the quotes, or remove the line");
    if (key == ConfigKey::exclude) excluded(number, line, value, exclude_index, repeated);
  }

  // An excluded name that leaves no one out, or not as the sysop meant.
  void excluded(int number, std::string_view line, std::string_view value,
                int exclude_index, bool repeated) {
    const ConfigKeyText& meant = *key_entry(ConfigKey::exclude);
    if (value.empty())
      return found(number, line, ConfigProblem::empty_name,
                   "the name is empty: it leaves no one out; write the user's name "
                   "between the quotes, or remove the line");
    if (trimmed(value) != value)
      return found(number, line, ConfigProblem::name_blanks,
                   "the blanks at its ends are part of the name, which no user has so; "
                   "write: " +
                       setting(meant, trimmed(value)));
    const std::vector<int>* counts = excluded_counts_;
    if (counts != nullptr && exclude_index >= 0 && !repeated &&
        static_cast<std::size_t>(exclude_index) < counts->size() &&
        (*counts)[exclude_index] == 0)
      found(number, line, ConfigProblem::unknown_name,
            "no user of users.dat has this name: it leaves no one out; write the name "
            "as the board shows it (letters A to Z in either case)");
  }

  const std::vector<int>* excluded_counts_;
  Settings settings_;
  std::vector<ConfigFinding> findings_;
  int path_line_ = 0;  // the last line that sets PATH, which counts
  // The keys that a line sets, or looks as if it set: a line of the sysop's own for a
  // key gets its own finding.
  std::set<ConfigKey> keys_seen_;
  std::unordered_set<std::string> excluded_so_far_;  // A-Z in lower case
};

}  // namespace

bool is_utf16(std::string_view text) {
  if (text.substr(0, 2) == "\xFF\xFE" || text.substr(0, 2) == "\xFE\xFF") return true;
  if (text.size() < 2) return false;
  bool odd = true, even = true;
  for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
    even = even && text[i] == '\0';
    odd = odd && text[i + 1] == '\0';
  }
  return odd || even;
}

bool has_lone_cr(std::string_view text) {
  for (std::string_view line : config_lines(text)) {
    const std::size_t cr = line.find('\r');
    if (cr != std::string_view::npos &&
        line.find_first_not_of('\r', cr) != std::string_view::npos)
      return true;
  }
  return false;
}

bool warned_by_run(ConfigProblem problem) {
  switch (problem) {
    case ConfigProblem::lone_cr:
    case ConfigProblem::no_key:
    case ConfigProblem::key_spelt:
    case ConfigProblem::unquoted:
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
    case ConfigProblem::name_blanks:
      return true;
    default:
      return false;
  }
}

std::vector<ConfigFinding> config_findings(std::string_view text,
                                           const std::vector<int>* excluded_counts) {
  if (is_utf16(text))
    return {{0, ConfigProblem::utf16,
             "config.cfg is saved as UTF-16 (\"Unicode\"): quorvane reads no setting "
             "from it; save config.cfg as plain text (in Notepad: Save As, Encoding "
             "ANSI)"}};
  // Lines so joined are read as no line the sysop sees: what is found on them would
  // name lines that are not there.
  if (has_lone_cr(text))
    return {{0, ConfigProblem::lone_cr,
             "config.cfg ends lines with a CR alone, not CR LF: quorvane reads the lines "
             "so ended as one, and their settings otherwise than they look; save it "
             "with CR LF line ends (quorvane-check --fix does)"}};
  const std::vector<std::string_view> lines = config_lines(text);
  ConfigReading reading(excluded_counts);
  for (std::size_t i = 0; i < lines.size(); ++i)
    reading.line(static_cast<int>(i) + 1, lines[i]);
  reading.path(lines);
  reading.chunk_sizes();
  return std::move(reading).findings();
}

std::optional<std::string> fixed_path(std::string_view path) {
  std::string_view kept = path;
  while (!kept.empty() && kept.back() == ' ') kept.remove_suffix(1);
  if (kept.empty() || (kept.size() == path.size() && ends_as_folder(path)))
    return std::nullopt;
  return std::string(kept) + (ends_as_folder(kept) ? "" : std::string(1, separator()));
}

}  // namespace quorvane
