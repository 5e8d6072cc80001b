// The platform layer on Windows: _getcwd, PAUSE and the C runtime's own files.
#include <direct.h>
#include <io.h>
#include <windows.h>

#include <cerrno>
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

std::FILE* open_regular_file(const std::string& name, const char* mode) {
  std::FILE* file = std::fopen(name.c_str(), mode);
  if (file == nullptr) return nullptr;
  // A device (a name such as COM1 or NUL) or a pipe is no user file.
  if (GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)))) !=
      FILE_TYPE_DISK) {
    std::fclose(file);
    return nullptr;
  }
  return file;
}

void ignore_closed_console() {}

}  // namespace quorvane
