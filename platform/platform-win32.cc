// The platform layer on Windows: _getcwd and PAUSE.
#include <direct.h>

#include <cstdio>
#include <cstdlib>

#include "platform/platform.h"

namespace quorvane {

const char* platform_name() {
  return "Win32";
}

char separator() {
  return '\\';
}

std::optional<std::string> current_folder() {
  char* folder = _getcwd(nullptr, 0);
  if (folder == nullptr) return std::nullopt;
  std::string result(folder);
  std::free(folder);
  return result;
}

void pause() {
  // The prompt must follow every message that is still in the buffer.
  std::fflush(stdout);
  std::system("PAUSE");
}

void ignore_write_signals() {}

}  // namespace quorvane
