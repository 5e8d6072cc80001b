// What stands at a name, and when a file was last written, as stat tells it.
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>

#include "platform/file_kind.h"

namespace quorvane {

FileKind file_kind(const std::string& name) {
  struct stat status {};
  if (name.find('\0') != std::string::npos || stat(name.c_str(), &status) != 0)
    return FileKind::missing;
  if (S_ISDIR(status.st_mode)) return FileKind::folder;
  if (S_ISREG(status.st_mode)) return FileKind::file;
  return FileKind::other;
}

std::optional<int64_t> file_write_time(const std::string& name) {
  struct stat status {};
  if (name.find('\0') != std::string::npos || stat(name.c_str(), &status) != 0 ||
      !S_ISREG(status.st_mode))
    return std::nullopt;
  // Times past 2262 are told as the last that the count holds.
  constexpr int64_t kBillion = 1'000'000'000;
  const int64_t seconds = std::clamp<int64_t>(status.st_mtim.tv_sec, INT64_MIN / kBillion,
                                              INT64_MAX / kBillion - 1);
  return seconds * kBillion + status.st_mtim.tv_nsec;
}

}  // namespace quorvane
