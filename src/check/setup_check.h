// quorvane-check's look at the whole setup: what quorvane will meet when it runs in
// this folder, from config.cfg through users.dat to the templates and the screens.
#ifndef QUORVANE_CHECK_SETUP_CHECK_H_
#define QUORVANE_CHECK_SETUP_CHECK_H_

#include <string>
#include <vector>

#include "check/template_check.h"
#include "disk/disk.h"
#include "disk/env.h"
#include "settings/settings.h"

namespace quorvane {

struct SetupReport {
  // What is wrong and what to write instead, one finding a line; then what was found
  // of the board.
  std::vector<std::string> lines;
  bool stops = false;  // quorvane would stop on this setup with a fatal error
  // quorvane would stop at once, started outside its folder: nothing else is looked at.
  bool started_elsewhere = false;
  // A finding in config.cfg by which callers see other screens than its lines promise.
  bool config_misread = false;
  // What the run's handling of history.dat changes of what callers see: empty, or
  // the words of the verdict ("the period lists start again").
  std::string history_amiss = {};
};

// The setup as quorvane meets it with `settings` (read from config.cfg, or the defaults
// it writes when `config_missing`). Changes no file.
SetupReport check_setup(Env& env, const Settings& settings, bool config_missing);

// Prints the report on the console's output, with `closing` a line at its end that says
// whether quorvane would stop on it.
void print_setup(Console& console, const SetupReport& report, bool closing);

// What the check of quorvane's templates found that the callers would see.
struct TemplateOutcome {
  bool tokens_left = false;      // a token, or a look-alike of one, stays as text
  bool fields_overflow = false;  // a value wider than its field moves the rest of a line
  bool saved_as_utf8 = false;    // a template saved as UTF-8: the callers see it garbled
  // Takes in the tokens found in one template.
  void add(const std::vector<FoundToken>& found);
};

// The verdict on the whole setup, repeated as the check's last line: whether quorvane
// would stop, and else each thing by which the callers see other screens than the
// files promise: config.cfg's findings, history.dat's, tokens that stay, values that
// overflow.
std::string setup_verdict(const SetupReport& report, const TemplateOutcome& templates);

// The exit status of that verdict.
int setup_status(const SetupReport& report, const TemplateOutcome& templates);

}  // namespace quorvane

#endif  // QUORVANE_CHECK_SETUP_CHECK_H_
