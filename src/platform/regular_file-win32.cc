// Opening files on a disk on Windows, checked through the handle that was opened.
#include "platform/regular_file-win32.h"

#include <io.h>

#include <cerrno>

namespace quorvane {

bool is_disk_file(HANDLE handle, BY_HANDLE_FILE_INFORMATION* info) {
  return GetFileType(handle) == FILE_TYPE_DISK &&
         GetFileInformationByHandle(handle, info) &&
         (info->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::FILE* open_regular_file(const std::string& name, const char* mode) {
  if (name.find('\0') != std::string::npos) {
    errno = EINVAL;
    return nullptr;
  }
  // The runtime opens no folder; of what it opens, only the type is asked, since the
  // users' file is opened twice for every record.
  std::FILE* file = std::fopen(name.c_str(), mode);
  if (file == nullptr) return nullptr;
  if (GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)))) !=
      FILE_TYPE_DISK) {
    std::fclose(file);
    // It is there, whatever it is.
    errno = EINVAL;
    return nullptr;
  }
  return file;
}

}  // namespace quorvane
