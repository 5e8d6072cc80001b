// config.cfg read line by line with quorvane's own parser, beside what each line looks
// like to the sysop: every finding that quorvane-check names, those the run warns of
// among them.
#include "check/config_review.h"

#include <algorithm>
#include <unordered_set>

#include "base/ascii.h"
#include "base/joined.h"
#include "board/files.h"
#include "platform/platform.h"
#include "settings/config.h"
#include "settings/config_findings.h"
#include "settings/config_line.h"
#include "templates/report_descriptor.h"

namespace quorvane {

namespace {

using config_line::Apparent;
using config_line::setting;
using config_line::trimmed;

// A setting line that '#' makes a remark: what it was meant to be.
std::string remark_finding(std::string_view line, const Apparent& apparent) {
  const ConfigKeyText& meant = *apparent.span.key;
  const std::size_t hash = line.find('#');
  const std::size_t q1 = line.find('"');
  const std::size_t q2 = q1 == std::string_view::npos ? q1 : line.find('"', q1 + 1);
  const bool in_value = q1 != std::string_view::npos && hash > q1 && hash < q2;
  if (!in_value)
    return joined(
        {"ignored: '#' makes this line a remark; put the remark on a line of its "
         "own and write: ",
         setting(meant, trimmed(config_line::meant_value(line.substr(0, hash),
                                                         apparent.span.to)))});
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
      fix = joined({"write: ", setting(meant, kFixedFields)});
      break;
    case ConfigKey::vacant:
      fix = "quorvane cannot show a filler holding '#'";
      break;
    default:
      fix = meant.rule == ValueRule::chunk_size
                ? joined({"write: ", setting(meant, config_line::meant_number(
                                                        config_line::meant_value(
                                                            line, apparent.span.to),
                                                        meant))})
                : "quorvane cannot read a value holding '#'";
      break;
  }
  return joined({"ignored: the '#' in its value makes this line a remark; ", fix});
}

// Reading config.cfg line by line as quorvane does, with what each line looks like.
class ConfigReading {
 public:
  // Room for the findings of a short config.cfg of `lines` lines at once.
  ConfigReading(const std::vector<int>* excluded_counts, std::size_t lines)
      : excluded_counts_(excluded_counts) {
    findings_.reserve(std::min<std::size_t>(lines + 3, 16));
  }

  void line(int number, std::string_view line) {
    const std::size_t names_before = settings_.excluded_names.size();
    const ConfigKey key = parse_config_line(line, settings_);
    if (key == ConfigKey::path) path_line_ = number;
    seen(key);
    const std::string_view start = trimmed(line);
    if (!start.empty() && start[0] == '#') return;
    const std::optional<Apparent> apparent = config_line::apparent_setting(line);
    // What the run warns of comes first, in its words.
    if (std::optional<ConfigFinding> warned =
            config_line::warned_line(number, line, apparent, key_entry(key)))
      findings_.push_back(std::move(*warned));
    if (!apparent) return;
    seen(apparent->span.key->key);
    int exclude_index = -1;
    bool repeated = false;
    if (settings_.excluded_names.size() > names_before) {
      exclude_index = static_cast<int>(names_before);
      repeated =
          !excluded_so_far_.insert(lower_case_ascii(settings_.excluded_names.back()))
               .second;
    }
    if (!findings_.empty() && findings_.back().line == number) return;
    setting_line(number, line, *apparent, key, exclude_index, repeated);
  }

  // PATH as the last line that sets it leaves it, unless that line has its finding.
  void path(const std::vector<std::string_view>& lines) {
    const std::string& path = settings_.path;
    const std::string write_path =
        joined({" write: Set PATH \"",
                config_line::default_value(*key_entry(ConfigKey::path)), "\""});
    const std::string users = echo(users_file_name(settings_));
    if (path_line_ == 0) {
      findings_.push_back(
          {0, ConfigProblem::no_path,
           joined({"config.cfg has no Set PATH line: quorvane looks for the "
                   "board in its own folder, for ",
                   users, ";", write_path})});
      return;
    }
    const bool path_line_found = std::any_of(
        findings_.begin(), findings_.end(),
        [&](const ConfigFinding& finding) { return finding.line == path_line_; });
    if (path_line_found || ends_as_folder(path)) return;
    const std::string separator_text(1, separator());
    // A path of blanks alone has no path in it to keep: the default's is written.
    const std::string write = fixed_path(path).value_or(
        config_line::default_value(*key_entry(ConfigKey::path)));
    const std::string what =
        path.empty()
            ? joined(
                  {"an empty path: quorvane looks for the board in its own folder, for ",
                   users, ";", write_path})
        : path.back() != ' '
            ? joined({"the path does not end with '", separator_text,
                      "': quorvane looks for users.dat as ", users,
                      "; write: ", setting(*key_entry(ConfigKey::path), write)})
            : joined({"the path ends with a blank: quorvane looks for users.dat as ",
                      users, "; write: ", setting(*key_entry(ConfigKey::path), write)});
    findings_.insert(std::find_if(findings_.begin(), findings_.end(),
                                  [&](const ConfigFinding& finding) {
                                    return finding.line > path_line_;
                                  }),
                     {path_line_, ConfigProblem::path,
                      config_line::where(path_line_, lines[path_line_ - 1], what)});
  }

  // Without its size, a report's templates are each read as one chunk.
  void chunk_sizes() {
    for (const ReportDescriptor* report : kReports) {
      if ((keys_seen_ >> static_cast<int>(report->chunk_size_key) & 1) != 0) continue;
      const ConfigKeyText& key = *key_entry(report->chunk_size_key);
      findings_.push_back(
          {0, ConfigProblem::no_chunk_size,
           joined({"config.cfg has no ", key.text, " line: quorvane reads ",
                   report->ansi().template_name,
                   " and its twin each as one chunk (chunk size 0); write: ",
                   setting(key, config_line::default_value(key))})});
    }
  }

  std::vector<ConfigFinding> findings() && { return std::move(findings_); }

 private:
  void found(int number, std::string_view line, ConfigProblem problem,
             const std::string& finding) {
    findings_.push_back({number, problem, config_line::where(number, line, finding)});
  }

  // What else is wrong with one line that looks like a setting, as quorvane reads it,
  // if anything. `key` is what the parser took the line for.
  void setting_line(int number, std::string_view line, const Apparent& apparent,
                    ConfigKey key, int exclude_index, bool repeated) {
    const ConfigKeyText& meant = *apparent.span.key;
    const std::string_view value = config_line::meant_value(line, apparent.span.to);
    // A '#' before the setting makes a remark of it as the sysop meant one.
    if (is_remark(line) && line.find('#') < apparent.span.from) return;
    if (is_remark(line))
      return found(number, line, ConfigProblem::remark, remark_finding(line, apparent));
    if (key == ConfigKey::none) return;
    const ConfigKeyText& read = *key_entry(key);
    if (read.rule == ValueRule::chunk_size && !config_line::is_number(value))
      return found(number, line, ConfigProblem::not_a_number,
                   joined({"read as chunk size ",
                           config_line::chunk_size_text(atoi_clamped(value)), "; write: ",
                           setting(meant, config_line::meant_number(value, meant))}));
    if (key == ConfigKey::vacant && value.empty())
      return found(number, line, ConfigProblem::empty_filler,
                   "the filler is empty: an empty place shows no name, as without the "
                   "line; write the text between the quotes, or remove the line");
    if (key == ConfigKey::exclude) excluded(number, line, value, exclude_index, repeated);
  }

  // An excluded name that leaves no one out, or not as the sysop meant.
  void excluded(int number, std::string_view line, std::string_view value,
                int exclude_index, bool repeated) {
    if (value.empty())
      return found(number, line, ConfigProblem::empty_name,
                   "the name is empty: it leaves no one out; write the user's name "
                   "between the quotes, or remove the line");
    // Blanks at its ends are what the run warns of too (config_line::warned_line).
    if (trimmed(value) != value) return;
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
  uint32_t keys_seen_ = 0;  // a bit for each ConfigKey
  void seen(ConfigKey key) { keys_seen_ |= uint32_t{1} << static_cast<int>(key); }
  std::unordered_set<std::string> excluded_so_far_;  // A-Z in lower case
};

}  // namespace

std::vector<ConfigFinding> config_findings(std::string_view text,
                                           const std::vector<int>* excluded_counts) {
  if (is_utf16(text))
    return {{0, ConfigProblem::utf16,
             "config.cfg is saved as UTF-16 (\"Unicode\"): quorvane reads no setting "
             "from it; save config.cfg as plain text (in Notepad: Save As, Encoding "
             "ANSI)"}};
  // Lines so joined are read as no line the sysop sees: what is found on them would
  // name lines that are not there.
  if (has_lone_cr(text)) return {config_line::lone_cr_finding()};
  const std::vector<std::string_view> lines = config_lines(text);
  ConfigReading reading(excluded_counts, lines.size());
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
