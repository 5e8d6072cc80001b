// quorvane: writes the board's two top-users screens. It takes no arguments.
#include <cstdio>
#include <new>

#include "app/run.h"
#include "platform/fatal.h"
#include "platform/platform.h"

int main() {
  quorvane::ignore_closed_console();
  try {
    return quorvane::run_quorvane();
  } catch (const std::bad_alloc&) {
    quorvane::fatal_memory_error("You do not have enough memory for this program!\n");
  }
}
