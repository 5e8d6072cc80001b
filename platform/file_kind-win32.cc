// What stands at a name, as its attributes tell it.
#include <windows.h>

#include "platform/file_kind.h"

namespace quorvane {

FileKind file_kind(const std::string& name) {
  // c_str() ends at the first NUL, so a name with one inside would be looked up as a shorter,
  // different name.
  if (name.find('\0') != std::string::npos) return FileKind::missing;
  const DWORD attributes = GetFileAttributesA(name.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    // Only these errors count as nothing there; another failure, such as denied access, gives
    // other.
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
                   error == ERROR_INVALID_NAME
               ? FileKind::missing
               : FileKind::other;
  }
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return FileKind::folder;
  if (attributes & FILE_ATTRIBUTE_DEVICE) return FileKind::other;
  return FileKind::file;
}

}  // namespace quorvane
