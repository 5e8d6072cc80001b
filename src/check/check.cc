// quorvane-check's work in its environment, once its arguments are read: --fix, the
// settings, the setup as quorvane will meet it, history.dat, and each template checked,
// shown or drawn, with the verdict last.
#include "check/check.h"

#include <algorithm>
#include <array>
#include <new>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "board/write_stops.h"
#include "bulletins/bulletins.h"
#include "bulletins/messages.h"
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
#include "platform/platform.h"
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
  // The bulletins whose templates a run reads: none of them when it stops on a name
  // first, or on quorvane's folder as the board's text folder.
  std::set<const AddedBulletin*> opened;
  if (!folder_holds_screens(settings.settings)) {
    for (const AddedBulletin& bulletin : settings.settings.bulletins)
      opened.insert(&bulletin);
    for (const BadBulletin& bad : bad_bulletins(settings.settings))
      opened.erase(bad.bulletin);
  }
  if (options.files.empty()) {
    // Every template a run reads, in its order: those of --report's report alone.
    for (const ScreenOfRun& of_run : screens_of_run(settings.settings)) {
      if (options.report != nullptr && of_run.report != options.report) continue;
      if (of_run.bulletin != nullptr && opened.count(of_run.bulletin) == 0) continue;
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
          if (added == nullptr && same_file_name(file, screen.template_name))
            added = &bulletin;
    if (added != nullptr && opened.count(added) == 0)
      return Error(Cause::bad_bulletin_name,
                   file + ": quorvane stops on the bulletin of " +
                       bulletin_line_words(*added) +
                       " before it reads its template; run quorvane-check without a "
                       "file name to see why");
    if (added != nullptr) {
      templates.push_back(bulletin_template(file, *added));
      continue;
    }
    // A device is opened before it is told from a file, and some wait when opened.
    if (is_device_name(file.substr(file.find_last_of("/\\") + 1)))
      return Error(Cause::bad_use, file +
                                       " is a device's name on Windows, not a file's: "
                                       "quorvane-check opens no such name");
    const ReportDescriptor* report =
        options.report != nullptr ? options.report : report_named_by(file);
    if (report == nullptr)
      return Error(Cause::bad_use, "cannot tell which report " + file +
                                       " is for: name it topud or toppc, or give "
                                       "--report 1 or 2");
    CheckedTemplate named = checked(file, report);
    // quorvane's own template, named as it is: its twin is read at the same size.
    for (const ScreenDescriptor& screen : report->screens)
      if (same_file_name(file, screen.template_name))
        named = with_twin(named, *report, screen);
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

// --show: the screen alone on standard output, everything else on standard error. The
// template is let go of once the screen is filled, as the run lets go of it.
int show_one(Env& env, const CheckedTemplate& checked, const BoardLeaders& filled) {
  Disk& disk = env.disk;
  Console& console = env.console;
  std::string screen;
  bool all = false;
  try {
    std::optional<std::string> text = disk.read_text(checked.name);
    if (!text) {
      console.write_note(cannot_be_read(checked));
      return kBadUse;
    }
    all = every_token_replaced(check_checked(checked, *text, filled));
    screen = expand_checked(checked, *text, filled);
    text.reset();
    screen = to_text_mode(screen);
  } catch (const std::bad_alloc&) {
    throw NoMemoryForScreen{};
  }
  say_why_samples(console, filled);
  std::string why_not;
  if (!show_screen(screen, &why_not)) {
    print_note(console, "quorvane-check: %s\n", why_not.c_str());
    return kBadUse;
  }
  return all ? kAllReplaced : kSomeNotReplaced;
}

// What the check of one template found, and of its preview.
struct CheckedOne {
  std::optional<TemplateReview> review;  // nothing when it cannot be read
  std::vector<std::string> preview;      // the preview's lines, where one was drawn
  int status = kAllReplaced;
};

// Checks one template, and takes what the callers would see of it into `outcome`; with
// `preview`, draws it there too. Of its twin (read first, and let go of) only the chunk
// sizes are kept, and of the template only what was found in it: a large template is
// held once, as the run holds it.
CheckedOne check_one(Env& env, const Settings& settings, const CheckedTemplate& checked,
                     const BoardLeaders& filled,
                     const std::optional<std::string>& preview,
                     TemplateOutcome& outcome) {
  Disk& disk = env.disk;
  CheckedOne one;
  try {
    std::optional<std::vector<int>> twin_sizes;
    if (!checked.twin.empty() && !checked.full_set())
      if (const std::optional<std::string> twin = disk.read_text(checked.twin))
        twin_sizes = sizes_of(checked, *twin, filled);
    std::optional<std::string> text = disk.read_text(checked.name);
    if (!text) {
      one.status = kBadUse;
      return one;
    }
    one.review = review_template(checked, *text, filled, twin_sizes);
    one.status = review_status(*one.review);
    outcome.add(one.review->found);
    // The verdict counts a token of the full set that stays as text, as it counts the
    // look-alikes: the callers see it as it stands.
    if (!one.review->kept_as_text.empty()) outcome.tokens_left = true;
    // The run warns of it, and the board shows its bytes garbled.
    if (one.review->saved_as_utf8) outcome.saved_as_utf8 = true;
    if (!preview) return one;
    one.preview.push_back(std::string("  Preview filled with ") +
                          (filled.board_users ? "the board's users" : "sample users") +
                          ".");
    say_why_samples(env.console, filled);
    std::string screen = expand_checked(checked, *text, filled);
    text.reset();
    if (const Status drawn =
            write_preview(disk, settings, *preview, screen, checked.name);
        drawn.ok()) {
      one.preview.push_back("Preview written to " + *preview);
    } else {
      one.preview.push_back(drawn.error().message() + "\nNo picture was made.");
      one.status = kBadUse;
    }
  } catch (const std::bad_alloc&) {
    throw NoMemoryForScreen{};
  }
  return one;
}

// Prints what check_one found: every token with `verbose`, else the template's line.
void print_one(Console& console, const CheckedTemplate& checked, const CheckedOne& one,
               bool verbose) {
  if (!one.review)
    console.write((verbose ? "" : "  ") + cannot_be_read(checked));
  else if (verbose)
    print_review(console, checked, *one.review);
  else
    print_summary(console, checked, *one.review);
  for (const std::string& line : one.preview) print(console, "%s\n", line.c_str());
  if (verbose) print(console, "\n");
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
  if (!chosen.ok() && chosen.error().cause() == Cause::bad_bulletin_name) {
    const std::string line = chosen.error().message() + "\n";
    if (options.show)
      console.write_note(line);
    else
      console.write(line);
    return kSetupStops;
  }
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
  // and gives its verdict before all else, where the sysop sees it at once; each
  // template on a line of its own, every token with --verbose or --report.
  const bool setup_mode = options.files.empty() && !options.size;
  const bool verbose = !setup_mode || options.verbose || options.report != nullptr;
  std::optional<SetupReport> setup;
  std::optional<HistoryReport> history;
  if (setup_mode) {
    setup = check_setup(env, settings.settings, settings.config_missing);
    if (setup->started_elsewhere) {
      print(console, "%s\n\n", setup_verdict(*setup, {}).c_str());
      print_setup(console, *setup, true);
      return kSetupStops;
    }
    // Where history.dat stands, what the run would read there today.
    history = history_report(disk, settings.settings, env.clock.today());
    if (history) {
      setup->lines.insert(setup->lines.end(), history->findings.begin(),
                          history->findings.end());
      setup->history_amiss = history->amiss;
    }
  }
  int status = kAllReplaced;
  TemplateOutcome outcome;
  LeadersByReport leaders(env, settings.settings);
  std::vector<CheckedOne> checked_ones;
  for (const CheckedTemplate& checked : templates) {
    const std::optional<std::string> preview =
        &checked == &templates.front() ? options.preview : std::nullopt;
    checked_ones.push_back(check_one(env, settings.settings, checked, leaders.of(checked),
                                     preview, outcome));
    status = std::max(status, checked_ones.back().status);
  }
  std::optional<std::string> verdict;
  if (setup) {
    // The verdict is the setup's and its templates' alone: a preview that could not be
    // drawn says so below, and a template that cannot be read stops the setup.
    verdict = setup_verdict(*setup, outcome);
    print(console, "%s\n\n", verdict->c_str());
    print_setup(console, *setup, verbose);
    if (history) print_history_report(console, *history);
    if (!verbose)
      print(console, "Templates (quorvane-check --verbose lists every token):\n");
  }
  for (std::size_t i = 0; i < templates.size(); ++i)
    print_one(console, templates[i], checked_ones[i], verbose);
  if (!setup) return status;
  // A long printout ends with the verdict too.
  if (verbose) print(console, "%s\n", verdict->c_str());
  return setup_status(*setup, outcome);
}

}  // namespace quorvane
