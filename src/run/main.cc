// quorvane: writes the board's top-users screens, on the real disk, clock and console.
// It takes no options; /? and --help give its usage.
#include <cstdio>
#include <new>

#include "disk/disk.h"
#include "disk/env.h"
#include "platform/clock.h"
#include "platform/platform.h"
#include "run/messages.h"
#include "run/run.h"

int main(int argc, char** argv) {
  // The usage reads and writes no file, and needs nothing of the run.
  if (quorvane::asks_for_usage(argc, argv)) {
    std::fputs(quorvane::usage().c_str(), stdout);
    return 0;
  }
  quorvane::ignore_write_signals();
  quorvane::RealConsole console;
  try {
    quorvane::RealDisk disk;
    const quorvane::LocalClock clock;
    quorvane::Env env = quorvane::real_env(disk, clock, console);
    return quorvane::run_quorvane(env);
  } catch (const std::bad_alloc&) {
    // Memory ran out outside the stage that tells it with a message of its own.
    return quorvane::stop_with_fatal_error(console, quorvane::no_memory());
  }
}
