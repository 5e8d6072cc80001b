// quorvane-check: tells the sysop which tokens of a template quorvane replaces, and
// which chunk sizes replace them all, or shows the filled screen. It reads what
// quorvane reads and writes nothing but the preview picture it is asked for.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "check/arguments.h"
#include "check/board.h"
#include "check/console.h"
#include "check/preview.h"
#include "check/printout.h"
#include "check/template_check.h"
#include "platform/disk.h"
#include "platform/text_file.h"
#include "reports/expand.h"
#include "reports/report.h"

namespace {

using namespace quorvane;

// Goes to standard error, so that output sent to a file or a pipe stays free of it, and returns
// the status so that callers can end with one return.
int bad_use(const std::string& message) {
  std::fprintf(stderr, "quorvane-check: %s\n", message.c_str());
  std::fprintf(stderr, "Try: quorvane-check --help\n");
  return kBadUse;
}

// The templates to check: those named, or quorvane's own; false with the message when
// a name tells no report.
bool templates_to_check(const Options& options, const CheckSettings& settings,
                        std::vector<CheckedTemplate>* templates, std::string* error) {
  // A size given by --size wins over the config's for every template, and the last field records
  // where the size came from.
  auto checked = [&](std::string name, const ReportDescriptor* report) {
    if (options.size)
      return CheckedTemplate{std::move(name), report, *options.size, "--size"};
    return CheckedTemplate{std::move(name), report, settings.settings.*report->chunk_size,
                           settings.source};
  };
  // With no files named, quorvane's own templates are taken, narrowed to one when --report names
  // it.
  if (options.files.empty()) {
    for (const ReportDescriptor* report : kReports) {
      if (options.report == nullptr || options.report == report)
        templates->push_back(checked(template_file_name(*report), report));
    }
    return true;
  }
  for (const std::string& file : options.files) {
    // --report settles the matter for each named file; only without it is the report told from the
    // file's name.
    const ReportDescriptor* report =
        options.report != nullptr ? options.report : report_named_by(file);
    // The first name that tells no report ends the work. Templates added before it stay in the
    // list, so the caller must not use the list after a false.
    if (report == nullptr) {
      *error = "cannot tell which report " + file +
               " is for: name it topud or toppc, or give --report 1 or 2";
      return false;
    }
    templates->push_back(checked(file, report));
  }
  return true;
}

// --show: the screen alone on standard output, everything else on standard error.
int show_one(Disk& disk, const CheckedTemplate& checked, const Settings& settings) {
  const std::optional<std::string> text = disk.read_text(checked.name);
  if (!text) {
    std::fprintf(stderr, "%s: cannot be read\n", checked.name.c_str());
    return kBadUse;
  }
  const Leaders leaders = board_leaders(disk, settings, *checked.report).leaders;
  // The screen is filled with the same size, report and leaders that the check below uses, so the
  // exit status speaks of the very screen that was shown.
  const std::string screen =
      to_text_mode(expand_template(*text, checked.size, *checked.report, leaders));
  std::string why_not;
  if (!show_screen(screen, &why_not)) {
    std::fprintf(stderr, "quorvane-check: %s\n", why_not.c_str());
    return kBadUse;
  }
  // Checked only after the screen is out: tokens left standing change the exit status, but do not
  // keep the screen from being shown.
  const bool all =
      every_token_replaced(check_template(*text, *checked.report, checked.size, leaders));
  return all ? kAllReplaced : kSomeNotReplaced;
}

// Prints the findings for one template and, if asked, draws its preview from the same text and
// leaders. A template that cannot be read gives kBadUse, but does not keep main from checking the
// next.
int check_one(Disk& disk, const CheckedTemplate& checked, const Settings& settings,
              const Options& options) {
  const std::optional<std::string> text = disk.read_text(checked.name);
  if (!text) {
    std::printf("%s: cannot be read\n", checked.name.c_str());
    return kBadUse;
  }
  const BoardLeaders filled = board_leaders(disk, settings, *checked.report);
  int status = print_check(checked, *text, filled.leaders);
  if (options.preview) {
    std::printf("  Preview filled with %s.\n",
                filled.board_users ? "the board's users" : "sample users");
    const std::string screen =
        expand_template(*text, checked.size, *checked.report, filled.leaders);
    // A preview that failed overrides the result of the check; one that worked leaves it alone.
    if (write_preview(*options.preview, screen) != kAllReplaced) status = kBadUse;
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  std::string error;
  if (!parse_arguments(std::vector<std::string>(argv + 1, argv + argc), &options, &error))
    return bad_use(error);
  if (options.help) {
    std::fputs(kCheckHelp, stdout);
    return kAllReplaced;
  }

  // Tested before the disk is touched, so a contradictory call ends without reading a thing.
  if (options.show && options.preview)
    return bad_use("--show and --preview each want a template of their own");
  RealDisk disk;
  CheckSettings settings;
  if (!load_settings(disk, &settings, &error)) {
    // With --show standard output belongs to the screen alone, so even this message moves to
    // standard error.
    std::fprintf(options.show ? stderr : stdout, "%s\n", error.c_str());
    return kBadUse;
  }
  std::vector<CheckedTemplate> templates;
  if (!templates_to_check(options, settings, &templates, &error)) return bad_use(error);
  // One picture file can hold one template, and with neither a FILE nor --report the list holds
  // those of all reports.
  if (options.preview && templates.size() != 1)
    return bad_use("--preview draws one template: name one FILE or give --report");
  if (options.show) {
    if (templates.size() != 1)
      return bad_use("--show shows one template: name one FILE or give --report");
    return show_one(disk, templates[0], settings.settings);
  }

  int status = kAllReplaced;
  for (const CheckedTemplate& checked : templates) {
    // The highest status among the templates becomes the exit status, so a good template after a
    // bad one cannot hide it.
    status = std::max(status, check_one(disk, checked, settings.settings, options));
    std::printf("\n");
  }
  return status;
}
