// Binary files on Windows: the C runtime's own, checked to be disk files.
#include <io.h>
#include <windows.h>

#include <climits>
#include <cstdio>

#include "platform/binary_file.h"

namespace quorvane {

namespace {

// The file opened with `mode` when it is a file on a disk; nothing for a device (a
// name such as COM1 or NUL), a pipe or a folder.
std::FILE* open_regular(const std::string& name, const char* mode) {
  if (name.find('\0') != std::string::npos) return nullptr;
  std::FILE* file = std::fopen(name.c_str(), mode);
  if (file == nullptr) return nullptr;
  const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileType(handle) != FILE_TYPE_DISK ||
      (GetFileInformationByHandle(handle, &info) &&
       (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)) {
    std::fclose(file);
    return nullptr;
  }
  return file;
}

}  // namespace

bool open_for_update(const std::string& name) {
  std::FILE* file = open_regular(name, "rb+");
  if (file == nullptr) return false;
  std::fclose(file);
  return true;
}

std::optional<std::size_t> read_block(const std::string& name, uint64_t offset,
                                      std::span<uint8_t> block) {
  std::FILE* file = open_regular(name, "rb");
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
