// Mending config.cfg's own lines, and writing the right chunk sizes and PATH into them.
#include "check/config_fix.h"

#include <algorithm>
#include <map>

#include "base/joined.h"
#include "bulletins/report.h"
#include "check/board.h"
#include "check/config_review.h"
#include "check/template_check.h"
#include "platform/text_mode.h"
#include "settings/config_findings.h"
#include "templates/fields.h"

namespace quorvane {

namespace {

// The bytes of each line of config.cfg, as it lies on disk: up to its LF, without it.
std::vector<std::string_view> raw_lines(std::string_view bytes) {
  std::vector<std::string_view> lines;
  for (;;) {
    const std::size_t end = bytes.find('\n');
    lines.push_back(bytes.substr(0, end));
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 1);
  }
  return lines;
}

// config.cfg's bytes with new lines, by index, in place of those that text-mode
// reading gives; every other byte as it was.
EditedConfig with_lines(std::string_view bytes, std::string_view text,
                        const std::map<std::size_t, std::string>& new_lines) {
  // The lines as quorvane reads them stand at the start of the lines on disk: a CR
  // before a LF, and a NUL byte and what follows it, are all that reading leaves out,
  // and the first end-of-file byte ends them.
  const std::vector<std::string_view> lines = config_lines(text);
  const std::vector<std::string_view> on_disk = raw_lines(bytes);
  EditedConfig edited;
  std::size_t copied = 0;  // of `bytes`
  for (const auto& [index, line] : new_lines) {
    const std::size_t at = static_cast<std::size_t>(on_disk[index].data() - bytes.data());
    edited.bytes.append(bytes.substr(copied, at - copied));
    edited.bytes.append(line);
    copied = at + lines[index].size();
    edited.changes.push_back(
        {static_cast<int>(index) + 1, std::string(lines[index]), line});
  }
  edited.bytes.append(bytes.substr(copied));
  return edited;
}

}  // namespace

EditedConfig edit_config(std::string_view bytes, std::string_view text,
                         const std::vector<ConfigEdit>& edits) {
  const std::vector<std::string_view> lines = config_lines(text);
  std::map<std::size_t, std::string> new_lines;
  for (const ConfigEdit& edit : edits) {
    std::optional<std::size_t> deciding;
    Settings scratch;
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (parse_config_line(lines[i], scratch) == edit.key) deciding = i;
    if (!deciding || lines[*deciding].find('"') == std::string_view::npos) continue;
    const std::string_view line = lines[*deciding];
    const std::string_view old_value = quoted_value(line);
    if (old_value == edit.value) continue;
    std::string after(line);
    after.replace(static_cast<std::size_t>(old_value.data() - line.data()),
                  old_value.size(), edit.value);
    new_lines[*deciding] = std::move(after);
  }
  return with_lines(bytes, text, new_lines);
}

EditedConfig mend_config(std::string_view bytes) {
  EditedConfig ends;
  ends.bytes = std::string(bytes);
  if (has_lone_cr(from_text_mode(ends.bytes))) {
    ends.bytes.clear();
    const std::size_t text_end = std::min(bytes.find('\x1a'), bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      ends.bytes += bytes[i];
      if (i < text_end && bytes[i] == '\r' &&
          (i + 1 == bytes.size() || bytes[i + 1] != '\n')) {
        ends.bytes += '\n';
        ++ends.line_ends;
      }
    }
  }
  const std::string text = from_text_mode(ends.bytes);
  std::map<std::size_t, std::string> new_lines;
  for (const ConfigFinding& finding : config_findings(text))
    if (finding.mended)
      new_lines[static_cast<std::size_t>(finding.line) - 1] = *finding.mended;
  EditedConfig mended = with_lines(ends.bytes, text, new_lines);
  mended.line_ends = ends.line_ends;
  return mended;
}

EditedConfig edited_after(const EditedConfig& first, const EditedConfig& second) {
  EditedConfig both{second.bytes, first.changes, first.line_ends};
  for (const ConfigChange& change : second.changes) {
    const auto same =
        std::find_if(both.changes.begin(), both.changes.end(),
                     [&](const ConfigChange& c) { return c.line == change.line; });
    if (same != both.changes.end())
      same->after = change.after;
    else
      both.changes.push_back(change);
  }
  std::sort(both.changes.begin(), both.changes.end(),
            [](const ConfigChange& a, const ConfigChange& b) { return a.line < b.line; });
  // A line the second put back as it was is no change.
  std::erase_if(both.changes, [](const ConfigChange& c) { return c.before == c.after; });
  return both;
}

namespace {

// For a report whose tokens are cut at its chunk size, the size nearest to it that
// replaces every token of its templates; `notes` gets why there is none.
std::optional<ConfigEdit> size_edit(Disk& disk, const Settings& settings,
                                    const ReportDescriptor& report,
                                    const FieldRules& rules,
                                    std::vector<std::string>* notes) {
  const int32_t size = settings.*report.chunk_size;
  const Leaders leaders = board_leaders(disk, settings, report).leaders;
  bool cut = false;
  std::vector<std::string> texts;
  std::string names;
  for (const ScreenDescriptor& screen : report.screens) {
    std::optional<std::string> text = disk.read_text(template_file_name(screen));
    if (!text) continue;
    names += (names.empty() ? "" : " and ") + std::string(screen.template_name);
    for (const FoundToken& token : check_template(*text, report, size, leaders, rules))
      cut = cut || token.verdict == Verdict::cut;
    texts.push_back(std::move(*text));
  }
  if (!cut) return std::nullopt;
  // The sizes that replace every token of each template, the twin's too.
  const std::vector<int> sizes = sizes_for_all(
      std::vector<std::string_view>(texts.begin(), texts.end()), report, leaders, rules);
  if (sizes.empty()) {
    notes->push_back("no chunk size from " + std::to_string(kSmallestAdvisedSize) +
                     " to " + std::to_string(kLargestAdvisedSize) +
                     " replaces every token of " + names + ": " +
                     std::string(key_text(report.chunk_size_key)) +
                     " is left as it is; see the check below");
    return std::nullopt;
  }
  return ConfigEdit{report.chunk_size_key, std::to_string(nearest_size(sizes, size))};
}

}  // namespace

std::vector<ConfigEdit> config_edits(Disk& disk, const Settings& settings,
                                     std::vector<std::string>* notes) {
  std::vector<ConfigEdit> edits;
  const FieldRules rules = field_rules(settings);
  // With fixed fields the templates are expanded whole: no chunk size is used.
  if (!rules.fixed) {
    for (const ReportDescriptor* report : kReports)
      if (std::optional<ConfigEdit> edit =
              size_edit(disk, settings, *report, rules, notes))
        edits.push_back(std::move(*edit));
  }
  if (std::optional<std::string> path = fixed_path(settings.path))
    edits.push_back({ConfigKey::path, std::move(*path)});
  return edits;
}

namespace {

// For a finding that --fix leaves: what it is about, as the check below names it.
std::string subject(const ConfigFinding& finding,
                    const std::vector<std::string_view>& lines) {
  if (finding.line == 0) return finding.text.substr(0, finding.text.find(':'));
  return "config.cfg line " + std::to_string(finding.line) + " [" +
         echo(lines[static_cast<std::size_t>(finding.line) - 1]) + "]";
}

}  // namespace

EditedConfig fixed_config(Disk& disk, std::string_view bytes,
                          std::vector<std::string>* notes) {
  const EditedConfig mended = mend_config(bytes);
  const std::string mended_text = from_text_mode(mended.bytes);
  Settings settings;
  parse_config_text(mended_text, settings);
  std::vector<std::string> edit_notes;
  const EditedConfig edited = edited_after(
      mended,
      edit_config(mended.bytes, mended_text, config_edits(disk, settings, &edit_notes)));
  // What is still to be found in config.cfg as it will be, with the board's users
  // where they can be read, is the sysop's to mend.
  const std::string text = from_text_mode(edited.bytes);
  Settings final_settings;
  parse_config_text(text, final_settings);
  const Result<RankedUsers> users = report_users(disk, *kReports[0], final_settings);
  const std::vector<std::string_view> lines = config_lines(text);
  for (const ConfigFinding& finding :
       config_findings(text, users.ok() ? &users->counts.by_excluded_name : nullptr))
    notes->push_back(subject(finding, lines) +
                     ": --fix cannot mend this (see the check below)");
  for (const std::string& note : edit_notes) notes->push_back("config.cfg: " + note);
  return edited;
}

}  // namespace quorvane
