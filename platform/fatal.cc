// The steps of every fatal error, in one place for the whole program.
#include "platform/fatal.h"

#include <cstdio>
#include <cstdlib>

#include "platform/platform.h"

namespace quorvane {

namespace {

[[noreturn]] void pause_and_exit() {
  pause();
  std::exit(1);
}

void put(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
}

}  // namespace

void fatal_file_error(std::string_view message) {
  put(message);
  put("\n");
  std::fflush(stdout);
  pause_and_exit();
}

void fatal_memory_error(std::string_view message) {
  put(message);
  pause_and_exit();
}

}  // namespace quorvane
