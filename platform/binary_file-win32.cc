// Binary files on Windows: the C runtime's own, checked to be disk files.
#include <climits>
#include <cstdio>

#include "platform/binary_file.h"
#include "platform/regular_file-win32.h"

namespace quorvane {

bool open_for_update(const std::string& name) {
  std::FILE* file = open_regular_file(name, "rb+");
  if (file == nullptr) return false;
  std::fclose(file);
  return true;
}

std::optional<std::size_t> read_block(const std::string& name, uint64_t offset,
                                      std::span<uint8_t> block) {
  std::FILE* file = open_regular_file(name, "rb");
  if (file == nullptr) return std::nullopt;
  std::size_t got = 0;
  // The runtime positions within 2 GB: a record behind that reads as past the end.
  if (offset <= static_cast<uint64_t>(LONG_MAX) &&
      std::fseek(file, static_cast<long>(offset), SEEK_SET) == 0)
    got = std::fread(block.data(), 1, block.size(), file);
  std::fclose(file);
  return got;
}

}  // namespace quorvane
