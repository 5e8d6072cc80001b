// The parts of binary-file handling that are the same on every platform.
#include "platform/binary_file.h"

#include <cstdio>

namespace quorvane {

bool write_file_bytes(const std::string& name, std::string_view bytes) {
  if (name.find('\0') != std::string::npos) return false;
  std::FILE* file = std::fopen(name.c_str(), "wb");
  if (file == nullptr) return false;
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // Some C runtimes' fclose does not tell of a failed last write.
  if (std::fflush(file) != 0 || std::ferror(file) != 0) written = false;
  return std::fclose(file) == 0 && written;
}

}  // namespace quorvane
