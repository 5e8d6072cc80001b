// quorvane: writes the board's two top-users screens. It takes no options; /? and
// --help give its usage.
#include <cstdio>
#include <new>

#include "disk/disk.h"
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
  try {
    quorvane::RealDisk disk;
    return quorvane::run_quorvane(disk);
  } catch (const std::bad_alloc&) {
    // Memory ran out outside the stage that tells it with a message of its own.
    return quorvane::stop_with_fatal_error(quorvane::no_memory());
  }
}
