// Mending config.cfg's own lines, and writing the right chunk sizes and PATH into them.
#include "check/config_fix.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <new>

#include "base/ascii.h"
#include "base/joined.h"
#include "bulletins/bulletins.h"
#include "bulletins/messages.h"
#include "bulletins/report.h"
#include "bulletins/screen_record.h"
#include "check/board.h"
#include "check/config_review.h"
#include "check/printout.h"
#include "check/template_check.h"
#include "history/period_settings.h"
#include "platform/clock.h"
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

EditedConfig mend_config(std::string_view bytes, bool line_ends,
                         const std::set<int>& held) {
  EditedConfig ends;
  ends.bytes = std::string(bytes);
  if (line_ends && has_lone_cr(from_text_mode(ends.bytes))) {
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
    if (finding.mended && held.count(finding.line) == 0)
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
  std::string names;
  // The sizes that replace every token of each template, the twin's too, found of one
  // template at a time, so that only one is ever held.
  std::optional<std::vector<int>> sizes;
  try {
    for (const ScreenDescriptor& screen : report.screens) {
      const std::optional<std::string> text = disk.read_text(template_file_name(screen));
      if (!text) continue;
      names += (names.empty() ? "" : " and ") + std::string(screen.template_name);
      for (const FoundToken& token : check_template(*text, report, size, leaders, rules))
        cut = cut || token.verdict == Verdict::cut;
      std::vector<int> these = sizes_for_all({*text}, report, leaders, rules);
      sizes = sizes ? sizes_in_both(*sizes, these) : std::move(these);
    }
  } catch (const std::bad_alloc&) {
    throw NoMemoryForScreen{};
  }
  if (!cut || !sizes) return std::nullopt;
  if (sizes->empty()) {
    notes->push_back("no chunk size from " + std::to_string(kSmallestAdvisedSize) +
                     " to " + std::to_string(kLargestAdvisedSize) +
                     " replaces every token of " + names + ": " +
                     std::string(key_text(report.chunk_size_key)) +
                     " is left as it is; see the check below");
    return std::nullopt;
  }
  return ConfigEdit{report.chunk_size_key, std::to_string(nearest_size(*sizes, size))};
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

namespace {

// A bulletin on which a run stops before it writes anything, and why.
struct Refusal {
  BulletinKind kind;
  std::string name;
  int line;
  int other_line = 0;  // for a clash: the other bulletin's line
  std::string why;     // in the stop's words
};

// Every bulletin on which a run with `settings` stops before it writes anything: each
// whose name it cannot take, all of them where quorvane's folder is the board's text
// folder, then, where their names can be taken, each whose screen is a file that
// quorvane did not write, and all of them where its record cannot be used.
std::vector<Refusal> refusals(Disk& disk, const Settings& settings) {
  std::vector<Refusal> found;
  auto all = [&](const std::string& why) {
    for (const AddedBulletin& bulletin : settings.bulletins)
      found.push_back(
          {bulletin.kind, bulletin.name, static_cast<int>(bulletin.line), 0, why});
  };
  for (const BadBulletin& bad : bad_bulletins(settings))
    found.push_back({bad.bulletin->kind, bad.bulletin->name,
                     static_cast<int>(bad.bulletin->line),
                     static_cast<int>(bad.clash.other_line),
                     bulletin_problem_words(bad.clash.problem, bad.clash.other_line)});
  if (folder_holds_screens(settings)) all("quorvane's folder is the board's text folder");
  if (!found.empty()) return found;
  const bool periods =
      !period_kinds_in_use(settings).empty() && LocalClock().today().has_value();
  const ScreenLook look = look_at_screens(disk, settings, periods);
  if (look.record_stop && !settings.bulletins.empty())
    all("quorvane's record of its screens, " + screen_record_file_name() +
        ", cannot be used");
  for (const StrangeScreen& strange : look.strange)
    if (!strange.kept_aside)
      found.push_back({strange.screen.bulletin->kind, strange.screen.bulletin->name,
                       static_cast<int>(strange.screen.bulletin->line), 0,
                       strange.screen.name +
                           " stands in the board's text folder, and quorvane has no "
                           "record of writing it"});
  return found;
}

Settings settings_of(std::string_view bytes) {
  Settings settings;
  parse_config_text(from_text_mode(std::string(bytes)), settings);
  return settings;
}

// The refusals of `after` that `before` does not have: a bulletin of the same kind and
// name is refused in both, whatever its line.
std::vector<Refusal> new_refusals(const std::vector<Refusal>& before,
                                  const std::vector<Refusal>& after) {
  std::vector<Refusal> added;
  for (const Refusal& refusal : after)
    if (std::none_of(before.begin(), before.end(), [&](const Refusal& old) {
          return old.kind == refusal.kind && old.name == refusal.name;
        }))
      added.push_back(refusal);
  return added;
}

const ConfigChange* change_of(const EditedConfig& edited, int line) {
  for (const ConfigChange& change : edited.changes)
    if (change.line == line) return &change;
  return nullptr;
}

// A name for a bulletin of `kind` that a sysop may give it: its key's name, in small
// letters, and ".ans".
std::string example_name(BulletinKind kind) {
  return lower_case_ascii(bulletin_key_text(kind).substr(4)) + ".ans";
}

}  // namespace

EditedConfig fixed_config(Disk& disk, std::string_view bytes,
                          std::vector<std::string>* notes) {
  const std::vector<Refusal> before = refusals(disk, settings_of(bytes));
  bool line_ends = true;
  std::set<int> held;
  std::vector<std::string> held_notes;
  std::vector<std::string> edit_notes;
  EditedConfig edited;
  // Each round holds back the mends that the last one found a run would stop on, until
  // none is left; each round holds at least one more, or the line ends.
  for (;;) {
    const EditedConfig mended = mend_config(bytes, line_ends, held);
    const std::string mended_text = from_text_mode(mended.bytes);
    Settings settings;
    parse_config_text(mended_text, settings);
    edit_notes.clear();
    edited = edited_after(mended, edit_config(mended.bytes, mended_text,
                                              config_edits(disk, settings, &edit_notes)));
    bool more = false;
    for (const Refusal& refusal :
         new_refusals(before, refusals(disk, settings_of(edited.bytes)))) {
      for (const int line : {refusal.line, refusal.other_line}) {
        const ConfigChange* change = line > 0 ? change_of(edited, line) : nullptr;
        if (change == nullptr || held.count(line) != 0) continue;
        held.insert(line);
        more = true;
        held_notes.push_back(
            "config.cfg line " + std::to_string(line) + " [" + change->before +
            "]: --fix leaves this line as it is: written as " + change->after +
            ", it would stop quorvane, since " + refusal.why +
            "; write, for example: " + std::string(bulletin_key_text(refusal.kind)) +
            " \"" + example_name(refusal.kind) + "\"");
      }
      if (!more && line_ends && edited.line_ends > 0) {
        // A line that only the new line ends make: the line ends wait.
        line_ends = false;
        held.clear();
        held_notes = {
            "config.cfg: --fix leaves its line ends of a CR alone as they "
            "are: with CR LF, config.cfg's line " +
            std::to_string(refusal.line) + " would stop quorvane, since " + refusal.why +
            "; mend that line by hand first"};
        more = true;
        break;
      }
    }
    if (!more) break;
  }
  // What is still to be found in config.cfg as it will be, with the board's users
  // where they can be read, is the sysop's to mend; the lines held back have their
  // notes.
  const std::string text = from_text_mode(edited.bytes);
  Settings final_settings;
  parse_config_text(text, final_settings);
  const Result<RankedUsers> users = report_users(disk, *kReports[0], final_settings);
  const std::vector<std::string_view> lines = config_lines(text);
  notes->insert(notes->end(), held_notes.begin(), held_notes.end());
  for (const ConfigFinding& finding :
       config_findings(text, users.ok() ? &users->counts.by_excluded_name : nullptr))
    if (held.count(finding.line) == 0 &&
        (line_ends || finding.problem != ConfigProblem::lone_cr))
      notes->push_back(subject(finding, lines) +
                       ": --fix cannot mend this (see the check below)");
  for (const std::string& note : edit_notes) notes->push_back("config.cfg: " + note);
  return edited;
}

}  // namespace quorvane
