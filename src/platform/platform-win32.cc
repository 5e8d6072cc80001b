// The platform layer on Windows: _getcwd and PAUSE.
#include <direct.h>
#include <windows.h>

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

std::optional<std::string> program_folder() {
  std::string buffer(MAX_PATH, '\0');
  for (;;) {
    const DWORD got =
        GetModuleFileNameA(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (got == 0) return std::nullopt;
    // A name that filled the buffer may have been cut.
    if (got < buffer.size()) {
      buffer.resize(got);
      break;
    }
    buffer.assign(buffer.size() * 2, '\0');
  }
  const std::size_t backslash = buffer.find_last_of('\\');
  if (backslash == std::string::npos) return std::nullopt;
  return buffer.substr(0, backslash);
}

void pause() {
  // The prompt must follow every message that is still in the buffer.
  std::fflush(stdout);
  std::system("PAUSE");
  // A key pressed at a console ends the prompt's line; read from a file or NUL, as the
  // nightly batch file does, PAUSE leaves it open, and the log's next line would run on.
  DWORD mode = 0;
  if (!GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode)) std::fputs("\n", stdout);
}

void ignore_write_signals() {}

}  // namespace quorvane
