// The platform layer on Windows: _getcwd, PAUSE and the C runtime's own files.
#include <direct.h>
#include <io.h>
#include <process.h>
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

std::optional<std::string> make_private_folder() {
  const char* base = std::getenv("TEMP");
  const std::string root = base != nullptr && *base != '\0' ? base : ".";
  // _mkdir fails when the name is taken, so a folder it makes is new.
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = root + "\\quorvane-XXXXXX";
    if (_mktemp_s(name.data(), name.size() + 1) != 0) return std::nullopt;
    if (_mkdir(name.c_str()) == 0) return name;
  }
  return std::nullopt;
}

int run_program(const std::vector<std::string>& arguments) {
  // The runtime joins the arguments with blanks: each goes in double quotes.
  std::vector<std::string> quoted;
  for (const std::string& word : arguments) quoted.push_back("\"" + word + "\"");
  std::vector<const char*> argv;
  for (const std::string& word : quoted) argv.push_back(word.c_str());
  argv.push_back(nullptr);
  intptr_t status = _spawnvp(_P_WAIT, arguments[0].c_str(), argv.data());
  return status == -1 ? kProgramNotFound : static_cast<int>(status);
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
