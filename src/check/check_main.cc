// quorvane-check: tells the sysop what quorvane will meet in this folder's setup, which
// tokens of a template quorvane replaces and which chunk sizes replace them all, or
// shows the filled screen. It reads what quorvane reads and writes only what it is
// asked for: config.cfg for --fix, the preview's picture (on Windows it also makes and
// removes at once a file of quorvane's own names, to tell whether the text folder takes
// new files).
#include <new>
#include <string>
#include <vector>

#include "bulletins/messages.h"
#include "check/arguments.h"
#include "check/check.h"
#include "check/exit_status.h"
#include "check/printout.h"
#include "disk/disk.h"
#include "disk/env.h"
#include "platform/clock.h"
#include "run/messages.h"

int main(int argc, char** argv) {
  using namespace quorvane;
  RealConsole console;
  const Result<Options> parsed =
      parse_arguments(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.ok()) return bad_use(console, parsed.error().message());
  const Options& options = *parsed;
  if (options.help) {
    console.write(options.help_all ? kCheckHelpAll : kCheckHelp);
    return kAllReplaced;
  }
  if (options.show && options.preview)
    return bad_use(console, "--show and --preview each want a template of their own");
  RealDisk disk;
  const LocalClock clock;
  Env env = real_env(disk, clock, console);
  // Memory runs out as it would for the run: the run's words, and no abort.
  std::string words;
  try {
    return check_quorvane(env, options);
  } catch (const NoMemoryForScreen&) {
    words = no_memory_for_screen().message();
  } catch (const std::bad_alloc&) {
    words = no_memory().message();
  }
  if (options.show)
    console.write_note(words);
  else
    console.write(words);
  console.flush();
  return kBadUse;
}
