// quorvane: writes the board's two top-users screens. It takes no arguments.
#include <new>

#include "app/run.h"
#include "platform/disk.h"
#include "platform/platform.h"

int main() {
  quorvane::ignore_closed_console();
  try {
    quorvane::RealDisk disk;
    return quorvane::run_quorvane(disk);
  } catch (const std::bad_alloc&) {
    // Memory ran out outside the stages that tell it with messages of their own.
    return quorvane::stop(
        quorvane::memory_error("You do not have enough memory for this program!\n"));
  }
}
