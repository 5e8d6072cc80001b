// The parts of the platform layer that are the same on every platform.
#include "platform/platform.h"

namespace quorvane {

std::string in_current_folder(std::string_view name) {
  std::optional<std::string> folder = current_folder();
  if (!folder) return std::string(name);
  std::string full = *folder;
  full += separator();
  full += name;
  return full;
}

TextReader::~TextReader() {
  if (file_ != nullptr) std::fclose(file_);
}

bool TextReader::failed() const {
  return file_ != nullptr && std::ferror(file_) != 0;
}

std::optional<std::string> read_text_file(const std::string& name) {
  TextReader file(name);
  if (!file.is_open()) return std::nullopt;
  std::string text;
  for (int c; (c = file.get()) != EOF;) text.push_back(static_cast<char>(c));
  if (file.failed()) return std::nullopt;
  return text;
}

TextWriter::~TextWriter() {
  if (file_ != nullptr) std::fclose(file_);
}

bool TextWriter::flush() {
  if (file_ == nullptr || std::fflush(file_) != 0) ok_ = false;
  return ok_;
}

bool TextWriter::close() {
  if (file_ == nullptr) return false;
  // Flushed first: some C runtimes' fclose does not tell of a failed last write.
  if (std::fflush(file_) != 0 || std::ferror(file_) != 0) ok_ = false;
  if (std::fclose(file_) != 0) ok_ = false;
  file_ = nullptr;
  return ok_;
}

}  // namespace quorvane
