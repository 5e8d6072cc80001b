// The process's console, and the environment of a program started by the sysop.
#include <cstdio>

#include "disk/env.h"
#include "platform/platform.h"

namespace quorvane {

void RealConsole::write(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
}

void RealConsole::write_note(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
}

void RealConsole::flush() {
  std::fflush(stdout);
}

void RealConsole::pause() {
  quorvane::pause();
}

Env real_env(Disk& disk, const Clock& clock, Console& console) {
  return Env{disk, clock, console, program_folder(), current_folder()};
}

}  // namespace quorvane
