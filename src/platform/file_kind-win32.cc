// What stands at a name, and when a file was last written, as its attributes tell it.
#include <windows.h>

#include <algorithm>
#include <cstdint>

#include "platform/file_kind.h"

namespace quorvane {

FileKind file_kind(const std::string& name) {
  if (name.find('\0') != std::string::npos) return FileKind::missing;
  const DWORD attributes = GetFileAttributesA(name.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
                   error == ERROR_INVALID_NAME
               ? FileKind::missing
               : FileKind::other;
  }
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return FileKind::folder;
  if (attributes & FILE_ATTRIBUTE_DEVICE) return FileKind::other;
  return FileKind::file;
}

std::optional<int64_t> file_write_time(const std::string& name) {
  if (name.find('\0') != std::string::npos) return std::nullopt;
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExA(name.c_str(), GetFileExInfoStandard, &data) ||
      (data.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) != 0)
    return std::nullopt;
  // A FILETIME counts 100-nanosecond steps from 1601; 1970 began 11,644,473,600
  // seconds later. Times past 2262 are told as the last that the count holds.
  const uint64_t since_1601 =
      (static_cast<uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
      data.ftLastWriteTime.dwLowDateTime;
  if (since_1601 > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
  const int64_t since_1970 = static_cast<int64_t>(since_1601) - 116'444'736'000'000'000;
  return std::clamp<int64_t>(since_1970, INT64_MIN / 100, INT64_MAX / 100) * 100;
}

}  // namespace quorvane
