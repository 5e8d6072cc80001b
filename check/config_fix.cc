// Writing the right chunk sizes and PATH into config.cfg's own lines.
#include "check/config_fix.h"

#include <algorithm>

#include "check/board.h"
#include "check/config_findings.h"
#include "check/template_check.h"
#include "reports/fields.h"
#include "reports/report.h"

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

}  // namespace

EditedConfig edit_config(std::string_view bytes, std::string_view text,
                         const std::vector<ConfigEdit>& edits) {
  // The lines as quorvane reads them stand at the start of the lines on disk: a CR
  // before a LF, and a NUL byte and what follows it, are all that reading leaves out,
  // and the first end-of-file byte ends them.
  const std::vector<std::string_view> lines = config_lines(text);
  const std::vector<std::string_view> on_disk = raw_lines(bytes);
  std::vector<std::pair<std::size_t, std::string>> values;  // by line index
  for (const ConfigEdit& edit : edits) {
    std::optional<std::size_t> deciding;
    Settings scratch;
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (parse_config_line(lines[i], scratch) == edit.key) deciding = i;
    if (!deciding || lines[*deciding].find('"') == std::string_view::npos) continue;
    if (quoted_value(lines[*deciding]) == edit.value) continue;
    values.emplace_back(*deciding, edit.value);
  }
  std::sort(values.begin(), values.end());
  EditedConfig edited;
  std::size_t copied = 0;  // of `bytes`
  for (const auto& [index, value] : values) {
    const std::string_view line = lines[index];
    const std::string_view old_value = quoted_value(line);
    const std::size_t in_line = static_cast<std::size_t>(old_value.data() - line.data());
    const std::size_t at =
        static_cast<std::size_t>(on_disk[index].data() - bytes.data()) + in_line;
    edited.bytes.append(bytes.substr(copied, at - copied));
    edited.bytes.append(value);
    copied = at + old_value.size();
    std::string after(line);
    after.replace(in_line, old_value.size(), value);
    edited.changes.push_back({static_cast<int>(index) + 1, std::string(line), after});
  }
  edited.bytes.append(bytes.substr(copied));
  return edited;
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
  const std::vector<int> sizes =
      sizes_for_all(std::vector<std::string_view>(texts.begin(), texts.end()), report,
                    leaders, rules.vacant);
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

}  // namespace quorvane
