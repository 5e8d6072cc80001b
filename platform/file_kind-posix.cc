// What stands at a name, as stat tells it.
#include <sys/stat.h>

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

}  // namespace quorvane
