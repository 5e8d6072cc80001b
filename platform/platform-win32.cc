// The platform layer on Windows: the C runtime's own text mode, _getcwd and PAUSE.
#include <direct.h>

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
