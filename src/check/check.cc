// quorvane-check's work in its environment, once its arguments are read: --fix, the
// settings, the setup as quorvane will meet it, history.dat, and each template checked,
// shown or drawn, with the verdict last.
#include "check/check.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "board/write_stops.h"
#include "bulletins/bulletins.h"
#include "check/board.h"
#include "check/config_fix.h"
#include "check/console.h"
#include "check/exit_status.h"
#include "check/full_set_check.h"
#include "check/history_report.h"
#include "check/output.h"
#include "check/preview.h"
#include "check/printout.h"
#include "check/setup_check.h"
#include "check/template_check.h"
#include "platform/text_mode.h"
#include "settings/config.h"
#include "settings/config_findings.h"
#include "templates/expand.h"

namespace quorvane {

namespace {

// The templates to check: those named, or quorvane's own, with each ASCII twin that
// stands beside them unless one template is to be shown; what is wrong when a name
// tells no report. A report's ANSI template comes before its twin.
Result<std::vector<CheckedTemplate>> templates_to_check(Disk& disk,
                                                        const Options& options,
                                                        const CheckSettings& settings) {
  const FieldRules rules = field_rules(settings.settings);
  auto checked = [&](std::string name, const ReportDescriptor* report) {
    if (options.size)
      return CheckedTemplate{std::move(name), report, *options.size, "--size", rules};
    return CheckedTemplate{std::move(name), report, settings.settings.*report->chunk_size,
                           settings.source, rules};
  };
  // The other template of a report, which quorvane reads at the same chunk size.
  auto with_twin = [&](CheckedTemplate template_, const ReportDescriptor& report,
                       const ScreenDescriptor& screen) {
    for (const ScreenDescriptor& other : report.screens)
      if (other.template_name != screen.template_name &&
          disk.probe_text(template_file_name(other)) != Probe::missing)
        template_.twin = other.template_name;
    return template_;
  };
  // An added bulletin's template, checked as the run fills it.
  auto bulletin_template = [&](std::string name, const AddedBulletin& bulletin) {
    CheckedTemplate template_{std::move(name), nullptr, 0, "", rules};
    template_.bulletin = &bulletin;
    return template_;
  };
  std::vector<CheckedTemplate> templates;
  const bool one = options.show;
  if (options.files.empty()) {
    // Every template a run reads, in its order: those of --report's report alone.
    for (const ScreenOfRun& of_run : screens_of_run(settings.settings)) {
      if (options.report != nullptr && of_run.report != options.report) continue;
      const std::string name = template_file_name(of_run.screen);
      if (!of_run.screen.needs_template &&
          (one || disk.probe_text(name) == Probe::missing))
        continue;
      templates.push_back(
          of_run.report != nullptr
              ? with_twin(checked(name, of_run.report), *of_run.report, of_run.screen)
              : bulletin_template(name, *of_run.bulletin));
    }
    return templates;
  }
  for (const std::string& file : options.files) {
    // A template of an added bulletin, named as config.cfg names it.
    const AddedBulletin* added = nullptr;
    if (options.report == nullptr)
      for (const AddedBulletin& bulletin : settings.settings.bulletins)
        for (const ScreenDescriptor& screen : bulletin_screens(bulletin))
          if (added == nullptr && file == screen.template_name) added = &bulletin;
    if (added != nullptr) {
      templates.push_back(bulletin_template(file, *added));
      continue;
    }
    const ReportDescriptor* report =
        options.report != nullptr ? options.report : report_named_by(file);
    if (report == nullptr)
      return Error(Cause::bad_use, "cannot tell which report " + file +
                                       " is for: name it topud or toppc, or give "
                                       "--report 1 or 2");
    CheckedTemplate named = checked(file, report);
    // quorvane's own template, named as it is: its twin is read at the same size.
    for (const ScreenDescriptor& screen : report->screens)
      if (file == screen.template_name) named = with_twin(named, *report, screen);
    templates.push_back(std::move(named));
  }
  return templates;
}

// The line for a template that cannot be read.
std::string cannot_be_read(const CheckedTemplate& checked) {
  return checked.name + ": cannot be read\n";
}

// On standard error, for --show and --preview: that sample users fill the screen, and
// why.
void say_why_samples(Console& console, const BoardLeaders& filled) {
  if (!filled.board_users)
    print_note(console, "quorvane-check: the screen is filled with sample users: %s\n",
               filled.why_samples.c_str());
}

// --show: the screen alone on standard output, everything else on standard error.
int show_one(Env& env, const CheckedTemplate& checked, const BoardLeaders& filled) {
  Disk& disk = env.disk;
  Console& console = env.console;
  const std::optional<std::string> text = disk.read_text(checked.name);
  if (!text) {
    console.write_note(cannot_be_read(checked));
    return kBadUse;
  }
  say_why_samples(console, filled);
  const std::string screen = to_text_mode(expand_checked(checked, *text, filled));
  std::string why_not;
  if (!show_screen(screen, &why_not)) {
    print_note(console, "quorvane-check: %s\n", why_not.c_str());
    return kBadUse;
  }
  const bool all = every_token_replaced(check_checked(checked, *text, filled));
  return all ? kAllReplaced : kSomeNotReplaced;
}

// Checks one template, and takes what the callers would see of it into `outcome`; with
// `preview`, draws it there too.
int check_one(Env& env, const CheckedTemplate& checked, const BoardLeaders& filled,
              const std::optional<std::string>& preview, TemplateOutcome& outcome) {
  Disk& disk = env.disk;
  Console& console = env.console;
  const std::optional<std::string> text = disk.read_text(checked.name);
  if (!text) {
    console.write(cannot_be_read(checked));
    return kBadUse;
  }
  std::optional<std::string> twin;
  if (!checked.twin.empty()) twin = disk.read_text(checked.twin);
  int status = print_check(console, checked, *text, filled, twin);
  outcome.add(check_checked(checked, *text, filled));
  // The verdict counts a token of the full set that stays as text, as it counts the
  // look-alikes: the callers see it as it stands.
  if (!tokens_kept_as_text(*text, live_set_of(checked)).empty())
    outcome.tokens_left = true;
  if (preview) {
    print(console, "  Preview filled with %s.\n",
          filled.board_users ? "the board's users" : "sample users");
    console.flush();
    say_why_samples(console, filled);
    const std::string screen = expand_checked(checked, *text, filled);
    if (const Status drawn = write_preview(disk, *preview, screen, checked.name);
        drawn.ok()) {
      print(console, "Preview written to %s\n", preview->c_str());
    } else {
      print(console, "%s\nNo picture was made.\n", drawn.error().message().c_str());
      status = kBadUse;
    }
  }
  return status;
}

// --fix: writes the settings the setup needs into config.cfg's own lines and prints
// each change; or tells why it changes nothing. The check follows.
void fix_config(Env& env) {
  Disk& disk = env.disk;
  Console& console = env.console;
  const std::string name = config_file_name();
  auto unchanged = [&console](const std::string& why) {
    print(console, "config.cfg: %s; --fix changes nothing.\n\n", why.c_str());
  };
  if (disk.probe_text(name) == Probe::missing)
    return unchanged(
        "there is none here; quorvane writes the default one at its first "
        "run");
  const std::optional<std::string> text = disk.read_text(name);
  const std::optional<std::string> bytes = disk.read_bytes(name);
  if (!text || !bytes) return unchanged("quorvane cannot read it (see the check below)");
  if (is_utf16(*bytes))
    return unchanged("it is saved as UTF-16; save it as plain text first");
  // Written whole under a new name and moved into place, config.cfg would lose a link
  // at its name; the file it leads to is for the sysop to change. It is never written
  // in place, nor through a link.
  if (disk.replace_outlook(name, {}).at != ReplaceOutlook::At::file)
    return unchanged("it is no plain file (a link); change the file it leads to by hand");
  std::vector<std::string> notes;
  const EditedConfig edited = fixed_config(disk, *bytes, &notes);
  for (const std::string& note : notes) print(console, "%s.\n", note.c_str());
  if (edited.changes.empty() && edited.line_ends == 0)
    return unchanged(notes.empty() ? "--fix finds nothing in it to mend"
                                   : "nothing of this is for --fix to mend");
  if (const Written written = disk.replace_bytes(name, edited.bytes); !written.ok())
    return unchanged(write_stop_words(written, WrittenFile::config));
  if (edited.line_ends > 0)
    print(console, "config.cfg: %d line ends of a CR alone -> CR LF\n", edited.line_ends);
  for (const ConfigChange& change : edited.changes)
    print(console, "config.cfg line %d: %s -> %s\n", change.line, change.before.c_str(),
          change.after.c_str());
  print(console, "\n");
}

// The leaders of each report, read from the board once however many of its templates
// are checked: each pass reads every record of users.dat, twice opened.
class LeadersByReport {
 public:
  LeadersByReport(Env& env, const Settings& settings) : env_(env), settings_(settings) {}
  const BoardLeaders& of(const ReportDescriptor& report) {
    std::optional<BoardLeaders>& filled = filled_[report.number - 1];
    if (!filled) filled = board_leaders(env_.disk, settings_, report, env_.clock.today());
    return *filled;
  }
  // An added bulletin's: those of the last report's pass, as a run has them, and for a
  // period bulletin what the next run would show today.
  const BoardLeaders& of(const CheckedTemplate& checked) {
    const BoardLeaders& base =
        of(checked.report != nullptr ? *checked.report : *kReports.back());
    if (checked.bulletin == nullptr || checked.bulletin->kind == BulletinKind::alltime)
      return base;
    std::optional<BoardLeaders>& filled =
        periods_[static_cast<std::size_t>(checked.bulletin->kind)];
    if (!filled)
      filled = period_leaders(env_.disk, settings_, *checked.bulletin, base,
                              env_.clock.today());
    return *filled;
  }

 private:
  Env& env_;
  const Settings& settings_;
  std::array<std::optional<BoardLeaders>, kReports.size()> filled_;
  // By the kind of bulletin.
  std::array<std::optional<BoardLeaders>, 7> periods_;
};

}  // namespace

int bad_use(Console& console, const std::string& message) {
  print_note(console, "quorvane-check: %s\n", message.c_str());
  print_note(console, "Try: quorvane-check --help\n");
  return kBadUse;
}

int check_quorvane(Env& env, const Options& options) {
  Disk& disk = env.disk;
  Console& console = env.console;
  if (options.fix) fix_config(env);
  const Result<CheckSettings> loaded = load_settings(disk);
  if (!loaded.ok()) {
    const std::string line = loaded.error().message() + "\n";
    if (options.show)
      console.write_note(line);
    else
      console.write(line);
    return kSetupStops;
  }
  const CheckSettings& settings = *loaded;
  const Result<std::vector<CheckedTemplate>> chosen =
      templates_to_check(disk, options, settings);
  if (!chosen.ok()) return bad_use(console, chosen.error().message());
  const std::vector<CheckedTemplate>& templates = *chosen;
  // The one template drawn is the one named, or the report's ANSI template, whose twin
  // is checked with it for the verdict.
  if (options.preview &&
      (options.files.empty() ? options.report == nullptr : options.files.size() != 1))
    return bad_use(console,
                   "--preview draws one template: name one FILE or give --report");
  if (options.show) {
    if (templates.size() != 1)
      return bad_use(console,
                     "--show shows one template: name one FILE or give --report");
    LeadersByReport leaders(env, settings.settings);
    return show_one(env, templates[0], leaders.of(templates[0]));
  }

  // Run as quorvane is run, without FILE or --size, it looks at the whole setup first,
  // and ends with its verdict, where the sysop sees it last.
  std::optional<SetupReport> setup;
  if (options.files.empty() && !options.size) {
    setup = check_setup(env, settings.settings, settings.config_missing);
    if (setup->started_elsewhere) {
      print_setup(console, *setup);
      print(console, "%s\n", setup_verdict(*setup, {}).c_str());
      return kSetupStops;
    }
    // Where history.dat stands, what the run would read there today.
    const std::optional<HistoryReport> history =
        history_report(disk, settings.settings, env.clock.today());
    if (history)
      setup->lines.insert(setup->lines.end(), history->findings.begin(),
                          history->findings.end());
    print_setup(console, *setup);
    if (history) print_history_report(console, *history);
  }
  int status = kAllReplaced;
  TemplateOutcome outcome;
  LeadersByReport leaders(env, settings.settings);
  for (const CheckedTemplate& checked : templates) {
    const std::optional<std::string> preview =
        &checked == &templates.front() ? options.preview : std::nullopt;
    status =
        std::max(status, check_one(env, checked, leaders.of(checked), preview, outcome));
    print(console, "\n");
  }
  if (!setup) return status;
  // The verdict is the setup's and its templates' alone: a preview that could not be
  // drawn has said so above, and a template that cannot be read stops the setup.
  print(console, "%s\n", setup_verdict(*setup, outcome).c_str());
  return setup_status(*setup, outcome);
}

}  // namespace quorvane
