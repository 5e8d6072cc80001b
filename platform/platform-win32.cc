// The platform layer on Windows: the C runtime's own text mode, _getcwd and PAUSE.
#include <direct.h>
#include <process.h>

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

TextReader::TextReader(const std::string& name) {
  file_ = std::fopen(name.c_str(), "r");
  if (file_ == nullptr) missing_ = (errno == ENOENT);
}

int TextReader::get() {
  if (file_ == nullptr) return EOF;
  return std::fgetc(file_);
}

TextWriter::TextWriter(const std::string& name) {
  file_ = std::fopen(name.c_str(), "w");
}

bool TextWriter::write(std::string_view text) {
  if (file_ == nullptr || std::fwrite(text.data(), 1, text.size(), file_) != text.size())
    ok_ = false;
  return ok_;
}

}  // namespace quorvane
